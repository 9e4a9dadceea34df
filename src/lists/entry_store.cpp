#include "entry_store.h"

#include "core/db.h"

namespace pt {

short entry_of_item_on_list(short item_id, short list_key) {
    const QVariant groc = scalar(
        QStringLiteral("SELECT groc_id FROM tie WHERE item_id = ? AND List = ? ORDER BY key_id"),
        {item_id, list_key});
    return groc.isValid() ? short(groc.toInt()) : short(-1);
}

} // namespace pt
