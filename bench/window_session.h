#pragma once
#include <QByteArray>
#include <QPoint>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>

namespace pt {
class frmmain;
}
class QWidget;

namespace pt::bench {

enum class db_kind { household, full };

// The list measured: 250 entries in the household database, 64 in the full one.
constexpr short bench_list = 1;
// A stock item that the add puts on the list, and the key freed for it in the full database.
constexpr short bench_item = 4999;
constexpr short freed_key = 100;

// The application folder of a database, made on first use: the household's, or the full one with
// one entry (freed_key) and its link row taken out so that an add can be made.
QString home_of(db_kind kind);

// The main window loaded on a database and showing the measured list, for one benchmark. Its
// loading and closing are not measured.
class window_session {
  public:
    explicit window_session(db_kind kind);
    ~window_session();
    window_session(const window_session&) = delete;
    window_session& operator=(const window_session&) = delete;
    pt::frmmain& w() { return *w_; }

  private:
    QByteArray old_home_;
    std::unique_ptr<pt::frmmain> w_;
};

// A raw statement on the program's connection, for the floors.
QSqlQuery raw(const QString& sql, std::initializer_list<QVariant> binds = {});

// A press and release of the left button at a point of a widget.
void click(QWidget* w, QPoint at);

} // namespace pt::bench
