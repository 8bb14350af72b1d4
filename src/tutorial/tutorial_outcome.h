#pragma once

namespace meteors {

// How a try of a scenario ends: passed (the next scenario follows) or failed (it starts over).
enum class TutorialOutcome { Passed, Failed };

}  // namespace meteors
