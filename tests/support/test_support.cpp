#include "test_support.h"

#include "core/app_state.h"
#include "core/settings.h"
#include "platform/terminator.h"
#include "platform/twips.h"
#include "schema/schema_loader.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSqlQuery>

namespace pt::test {

void scripted_boxes::answer(int a) {
    script_.push_back({false, a, {}});
}
void scripted_boxes::type(const QString& t) {
    script_.push_back({true, 0, t});
}

box_reply scripted_boxes::respond(const box_record& box) {
    shown.push_back(box);
    const bool input = box.kind == box_record::input;
    if (script_.empty() || script_.front().input != input) {
        ADD_FAILURE() << "unanswered " << (input ? "input" : "message") << " box \""
                      << box.title.toStdString() << "\": " << box.text.toStdString();
        return box_reply{box.buttons == yes_no ? ans_no : ans_cancel, QString()};
    }
    const step s = script_.front();
    script_.pop_front();
    return box_reply{s.answer, s.text};
}

app_env::app_env(bool with_database, bool open_connection) {
    old_home_ = qgetenv("PANTROVA_HOME");
    old_config_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("PANTROVA_HOME", app_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    set_twips_per_pixel(15.0, 15.0);
    reset_app_state();
    if (with_database) {
        QDir(app_.path()).mkpath("ptdata");
        QString error;
        if (!make_database(QStringLiteral(PT_SCHEMA_FILE), db_file(), &error))
            ADD_FAILURE() << "fixture database: " << error.toStdString();
        if (open_connection) open_conn(app_.path());
    }
    set_box_responder([this](const box_record& b) { return boxes.respond(b); });
    desk = std::make_shared<recording_desktop>(app_.path());
    set_desktop(desk);
    set_reg_observer([this](const QString& section, const QString& key, const QString& value) {
        writes.push_back({section, key, value});
    });
    set_terminator([this](int code) {
        terminations.push_back(code);
        throw program_ended{code};
    });
}

app_env::~app_env() {
    // Windows of the case go before its folder does.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.emplace_back(w);
    for (auto& w : windows)
        delete w.data();
    QApplication::processEvents();
    close_conn();
    set_box_responder({});
    set_reg_observer(nullptr);
    set_desktop(nullptr);
    set_terminator({});
    set_twips_per_pixel(0, 0);
    EXPECT_EQ(boxes.pending(), 0u) << "scripted box answers left unused";
    qputenv("PANTROVA_HOME", old_home_);
    qputenv("XDG_CONFIG_HOME", old_config_);
    if (old_home_.isEmpty()) qunsetenv("PANTROVA_HOME");
    if (old_config_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
}

void seed(const QString& sql, std::initializer_list<QVariant> binds) {
    run(sql, binds);
}

std::vector<int> keys_of(const QString& table) {
    std::vector<int> keys;
    QSqlQuery q = run("SELECT key_id FROM " + table + " ORDER BY key_id");
    while (q.next())
        keys.push_back(q.value(0).toInt());
    return keys;
}

} // namespace pt::test
