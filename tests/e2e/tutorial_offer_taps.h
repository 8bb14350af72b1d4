#pragma once

namespace meteors {

// Screen pixels of the 540 x 960 headless screen, y downwards: on a first start, the title
// screen's play button, then the offer's "Show me how", as an input script.
inline constexpr const char* kTakeTheTutorialOffer =
    "{\"t\": 0.1, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 500}\n"
    "{\"t\": 0.15, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 500}\n"
    "{\"t\": 0.5, \"touch\": 0, \"phase\": \"began\", \"x\": 270, \"y\": 556}\n"
    "{\"t\": 0.55, \"touch\": 0, \"phase\": \"ended\", \"x\": 270, \"y\": 556}\n";

}  // namespace meteors
