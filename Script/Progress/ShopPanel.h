#pragma once
// The shop over the main menu: the gold total and, for every upgrade of the table, its level
// ("Level_<name>": "Lv 2/5"), what its next level does ("Effect_<name>", the string tables'
// "upgrade.<name>.effect") and the price of the next level on its buy button ("Price_<name>";
// "Need …" and a dim button when the gold is short, "MAX" and a gold one at the highest level). Tapping "Buy_<name>" buys one level (Upgrades.h); a refusal or a
// failed save says why on "ShopMessage" and leaves the store as it was. The rows are authored in
// the template under those names; the texts come from the table, so prices are edited there only.
#include <optional>
#include <string>

#include "Script/Progress/UpgradeTable.h"
#include "Script/UI/MenuPanel.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class ShopPanel final : public MenuPanel {
public:
    static void DescribeFields(pf::FieldList<ShopPanel>& f);

    // Reads the table again when it is missing, clears the last message and fills every text
    // from the store.
    void Refresh() override;

protected:
    void OnClick(const std::string& btnName) override;
    void OnLanguageChanged() override;

private:
    void Buy(const UpgradeOffer& offer);
    void ShowMessage(const std::string& text);

    std::optional<UpgradeTable> table_;
};

}  // namespace deepline
