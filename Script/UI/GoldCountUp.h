#pragma once
// Counts a gold figure up on a text label: whenever the game writes a new text with a number in it
// ("Gold: 35") or its panel opens again, the label shows that text with the number counting from 0 up to it over
// `countSeconds` of real time, then the game's text exactly. Clicking any button of the panel, or
// the panel closing, jumps to the final text at once. It only ever shows the game's figure or a
// smaller one on the way there: what was paid and stored is the game's business, never changed here.
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/serialize_fwd.h"

namespace pf {
class TextBase;
}

namespace deepline {

class BasePanel;

class GoldCountUp final : public pf::Behaviour {
public:
    float countSeconds = 0.6f;

    static void DescribeFields(pf::FieldList<GoldCountUp>& f);

    // Shows the final text now.
    void Finish();
    bool Counting() const { return counting; }

protected:
    void OnEnable() override;
    void OnTick() override;

private:
    void Begin(const std::string& finalText);
    void Show(int64_t value);

    bool counting = false;
    bool subscribed = false;
    bool wasOpen = false;
    float elapsed = 0.0f;
    int64_t target = 0;
    std::string prefix;     // the text before the number
    std::string suffix;     // and after it
    std::string finalText;  // what the game wrote
    std::string shown;      // what this wrote last, so a text from the game is told apart
};

}  // namespace deepline
