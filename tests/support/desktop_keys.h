#pragma once
#include <QString>
#include <Qt>
#include <vector>

namespace pt::test {

// A key as the keyboard sends it: its code, the character it types, the modifiers held.
struct desk_key {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers mods = {};
};
desk_key key_of(Qt::Key k, Qt::KeyboardModifiers mods = {});
// The keys that type text ('\t' Tab, '\r' Return).
std::vector<desk_key> typed_keys(const QString& text);
std::vector<desk_key> operator+(std::vector<desk_key> a, const std::vector<desk_key>& b);

// Keys delivered as a desktop delivers them: each press and release goes to the control that has
// the focus when it comes, carries the desktop's time stamp, and the program runs on between
// them (what it posted runs, as between two events from the window system).
class desktop_keys {
  public:
    void press(const desk_key& k);
    void release(const desk_key& k);
    // One key after another, each released before the next is pressed.
    void one_by_one(const std::vector<desk_key>& keys);
    // A fast typist: each key pressed before the one before it is released.
    void overlapping(const std::vector<desk_key>& keys);
    // A key held down for `repeats` repeats, as X gives them: a release and a press with one time
    // stamp, most of them not marked as repeats; then its release.
    void hold(const desk_key& k, int repeats);

  private:
    void send(bool press, const desk_key& k, bool repeat);
    unsigned long now_ = 100000;
};

} // namespace pt::test
