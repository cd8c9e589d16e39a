// The serialized fields of the shop and catch log behaviours, as scene and template files name them.
#include "Script/Progress/ProgressTypes.h"

#include "Script/Progress/CatchLogPanel.h"
#include "Script/Progress/ShopPanel.h"
#include "Script/Progress/UpgradeTable.h"
#include "platform/core/serialize.h"

namespace deepline {

// The strings are the keys under which files store the values, so a member may be renamed freely
// while a changed string breaks files that use the old one.
void CatchLogPanel::DescribeFields(pf::FieldList<CatchLogPanel>& f) {
    f.Inherit<BasePanel>()
        .Field("fishTemplates", &CatchLogPanel::fishTemplates)
        .Field("gridPath", &CatchLogPanel::gridPath)
        .Field("columns", &CatchLogPanel::columns, 1, 12)
        .Field("cellSpacing", &CatchLogPanel::cellSpacing)
        .Field("silhouetteColor", &CatchLogPanel::silhouetteColor);
}

void ShopPanel::DescribeFields(pf::FieldList<ShopPanel>& f) { f.Inherit<BasePanel>(); }

// The order of prices carries meaning: the first entry pays for level 1, the second for level 2.
void UpgradeOffer::DescribeFields(pf::FieldList<UpgradeOffer>& f) {
    f.Field("name", &UpgradeOffer::name)
        .Field("title", &UpgradeOffer::title)
        .Field("effect", &UpgradeOffer::effect)
        .Field("step", &UpgradeOffer::step)
        .Field("prices", &UpgradeOffer::prices);
}

void UpgradeTable::DescribeFields(pf::FieldList<UpgradeTable>& f) { f.Field("upgrades", &UpgradeTable::upgrades); }

// Only the two panels are registered as behaviours; UpgradeOffer and UpgradeTable are plain data
// and need nothing but their field lists.
void RegisterProgressTypes() {
    pf::RegisterBehaviour<CatchLogPanel>("CatchLogPanel");
    pf::RegisterBehaviour<ShopPanel>("ShopPanel");
}

}  // namespace deepline
