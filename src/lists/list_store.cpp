#include "list_store.h"

#include "core/db.h"

namespace pt {

QString get_list_name(short list_key) {
    const QVariant name =
        scalar(QStringLiteral("SELECT list_name FROM list_name WHERE key_id = ?"), {list_key});
    return name.isValid() ? name.toString() : QStringLiteral("All");
}

} // namespace pt
