#include <box2d/b2_timer.h>

// Box2D times each step and each island's solve with gettimeofday, to fill a profile the
// game never reads; in a busy level that was a quarter of the frame. These definitions
// take the place of the library's (the dynamic linker binds the library's own calls to
// the program's symbols first), so a step reads no clock and every profile time is 0.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
