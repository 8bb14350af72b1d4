#pragma once

// The instruments the music loops are played on. Each adds one note or hit to a loop,
// wrapping round its end, with fresh oscillators and filters of its own, so that every
// note sounds the same wherever it falls.

#include <cstddef>
#include <cstdint>

#include "sound_synth/loop_buffer.h"

namespace meteors::tools {

struct NoteOn {
  std::size_t start;  // sample in the loop
  double held;        // seconds until the note is let go
  int note;           // MIDI note number
  double level;
};

void addPad(LoopBuffer& loop, const NoteOn& note);        // slow, warm pair of detuned saws
void addBell(LoopBuffer& loop, const NoteOn& note);       // struck glassy bell, long ring
void addSoftBass(LoopBuffer& loop, const NoteOn& note);   // round sine bass
void addPluckBass(LoopBuffer& loop, const NoteOn& note);  // saw bass whose filter snaps shut
void addPluck(LoopBuffer& loop, const NoteOn& note);      // short bright square pluck
void addLead(LoopBuffer& loop, const NoteOn& note);       // singing lead with late vibrato

void addKick(LoopBuffer& loop, std::size_t start, double level);
void addClap(LoopBuffer& loop, std::size_t start, double level, std::uint32_t seed);
// A hi-hat or shaker: high noise falling away with time constant `decaySeconds`.
void addHat(LoopBuffer& loop, std::size_t start, double decaySeconds, double level,
            std::uint32_t seed);

}  // namespace meteors::tools
