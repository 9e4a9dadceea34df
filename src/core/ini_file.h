#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <map>

namespace pt {

// The text of an ini file as QSettings reads and writes it (IniFormat): every value under its
// full name, "section/key", or "key" outside any section. Reading and writing it here, instead of
// through QSettings, leaves out QSettings' cache of what it last read, which it keeps while the
// file's size and modification time (to the millisecond) stay the same: two replacements within
// one tick of the file system's clock would read back the older one.
using ini_values = std::map<QString, QVariant>;

// The values as QSettings reads them. well_formed (when given) is false where QSettings reports a
// format error on opening the file: a section's name without its closing bracket.
ini_values ini_read(QByteArrayView text, bool* well_formed = nullptr);

// The whole file for the values, as QSettings writes it, so that QSettings and this reader read
// back every value as it was.
QByteArray ini_text(const ini_values& values);

} // namespace pt
