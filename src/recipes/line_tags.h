#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "recipes/recipe_store.h"

namespace pt::line_tags {

// The Visible property as set: a line of a page that is not shown still counts as shown.
inline bool shown(const QWidget* w) {
    return !w->isHidden();
}
inline QString tag_of(const QObject* c) {
    return c->property("Tag").toString();
}
inline void set_tag_of(QObject* c, const QString& t) {
    c->setProperty("Tag", t);
}
// A Tag read as a whole number; 0 when it holds none.
inline short tag_number(const QObject* c) {
    return short(trim_blanks(tag_of(c)).toInt());
}

} // namespace pt::line_tags
