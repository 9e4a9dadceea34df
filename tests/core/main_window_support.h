#pragma once
#include "support/test_support.h"

#include "core/frmmain.h"

#include <QApplication>
#include "core/settings.h"

namespace pt::test {

// A fixture that loads the real main window against the fixture's folders.
class with_main : public with_app {
  protected:
    frmmain* w = nullptr;
    void load() {
        w = new frmmain;
        w->Form_Load();
        QApplication::processEvents();
    }
    QString pref(const QString& key, const QString& section = "prefs") {
        return reg_read(pref_app, section, key, "<missing>");
    }
    void put(const QString& key, const QString& value, const QString& section = "prefs") {
        reg_write(pref_app, section, key, value);
    }
};

} // namespace pt::test
