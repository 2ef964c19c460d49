/*
 * Scans every owned record of the code and ORs their states. One running record and another unused
 * one can both be reported, and records in other states add nothing.
 */
#include "model/items/ItemQuery.h"

#include "model/items/ItemCatalogue.h"

namespace zembla {

ItemQueryResult QueryItem(std::span<const GameItemInfo> owned, int32_t code, std::time_t serverNow) {
    ItemQueryResult out;
    for (const GameItemInfo& item : owned) {
        if (item.itemCode != code) continue;
        const ItemStateKind state = ItemState(item, serverNow).state;
        out.running = out.running || state == ItemStateKind::Running;
        out.usable = out.usable || state == ItemStateKind::Usable;
    }
    return out;
}

}  // namespace zembla
