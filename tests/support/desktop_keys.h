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

// The desktops whose ways with keys differ:
// - x11: the X server's key events reach the program first as native events, then as Qt's key
//   events with the server's time stamps and the keys' hardware codes, each to the active window,
//   which hands it on to its focus widget (after Qt asked the window whether a shortcut takes a
//   press); a held key's repeat is a release and a press with one time stamp, the first after
//   the repeat delay, which Qt leaves unmarked now and then. Qt marks as a repeat's any release
//   and press of one key that share a time, time 0 included (a program's keys).
// - x11_screen_reader: the same, but with a listener on the accessibility bus Qt hands each key
//   event the window gets through the bus and posts a copy later to that window: time stamp 0,
//   not spontaneous, a held key's copies in bunches; a key the listener takes has no copy.
// - wayland: no native key events; Qt makes the repeats itself and marks them, and marks nothing
//   else.
enum class desktop_kind { x11, x11_screen_reader, wayland };

// Keys delivered as a desktop delivers them: each press and release goes to the window that is
// active when it comes, and the program runs on between them (what it posted runs, as between
// two events from the window system).
class desktop_keys {
  public:
    explicit desktop_keys(desktop_kind d = desktop_kind::x11);
    void press(const desk_key& k);
    void release(const desk_key& k);
    // One key after another, each released before the next is pressed.
    void one_by_one(const std::vector<desk_key>& keys);
    // A fast typist: each key pressed before the one before it is released.
    void overlapping(const std::vector<desk_key>& keys);
    // A key held down for `repeats` repeats, as the desktop gives them; then its release.
    void hold(const desk_key& k, int repeats);
    // The repeats alone, of a key pressed and not yet released.
    void repeat(const desk_key& k, int repeats);
    // A key pressed and released that the program never gets: Qt drops it after its native
    // events (a window a box has just blocked), or the screen reader takes it for itself.
    void lost(const desk_key& k);
    // Keys a program sends to the window as events, all at once (as `xdotool key --window` does
    // to a window without the focus): time 0, natively too.
    void sent_by_program(const std::vector<desk_key>& keys);
    // Keys a program has the server type, all at once (as `xdotool key --delay 0` does): the
    // server stamps them within one millisecond.
    void sent_at_once(const std::vector<desk_key>& keys);

  private:
    struct event {
        bool press;
        desk_key key;
        unsigned long after = 30; // ms on the server's clock since the event before
        bool marked = false;      // as a repeat, by Qt
        bool lost = false;        // never delivered by Qt (its copy taken on the bus)
        bool untimed = false;
    };
    // A program's keys, pressed and released one after another, all at once.
    void send_at_once(const std::vector<desk_key>& keys, bool untimed);
    // The window system's events, each to the window active when it comes; with a screen reader
    // their copies come after the whole bunch.
    void send(const std::vector<event>& bunch);
    desktop_kind desktop_;
};

const char* desktop_name(desktop_kind d);

} // namespace pt::test
