/*
 * Builds every sound effect from a table of named recipes, each pairing a length with a function
 * that schedules voices and noise on a Synth. The helpers bell, lead and glide fill in a Voice
 * with a fixed envelope, and arpeggio, chord and bark place groups of such voices at given start
 * times. renderEffect builds the table once and looks up the name. It then sizes a Synth to the
 * recipe's length, seeds it from the run seed salted with the name, lets the recipe draw into it
 * and returns what finish produces.
 */
#include "SoundEffects.h"

#include <functional>
#include <map>

#include "Synth.h"
#include "WavFile.h"

namespace zembla::assets {

namespace {

// Frequency modulation at 3.5 times the carrier with index 2.2, a short attack and a decay to a
// quarter; gain defaults to 0.5, and callers lower it for background sparkle.
Voice bell(int midi, double gain = 0.5) {
    Voice v;
    v.freq = midiHz(midi);
    v.fmRatio = 3.5;
    v.fmIndex = 2.2;
    v.env = {0.002, 0.25, 0.25, 0.2};
    v.gain = gain;
    return v;
}

// The plain melodic voice, a Square wave unless told otherwise, with a quick attack and a sustain
// of 0.7; chord replaces this envelope.
Voice lead(int midi, Wave w = Wave::Square, double gain = 0.35) {
    Voice v;
    v.freq = midiHz(midi);
    v.wave = w;
    v.env = {0.005, 0.06, 0.7, 0.06};
    v.gain = gain;
    return v;
}

// Takes raw frequencies rather than note numbers, so callers pass values such as 600 and 1200
// directly, and sets freqEnd as well as freq.
Voice glide(double from, double to, Wave w = Wave::Sine, double gain = 0.5) {
    Voice v;
    v.freq = from;
    v.freqEnd = to;
    v.wave = w;
    v.env = {0.01, 0.1, 0.8, 0.08};
    v.gain = gain;
    return v;
}

// Notes start step apart, and each lead lasts step * hold, so with hold above 1 they overlap. Each
// note also gets a bell twelve notes up at gain 0.18 that lasts half as long again. For start 0,
// step 0.1, {72, 76, 79} and hold 1.4, the leads begin at 0, 0.1 and 0.2 and last 0.14, and the
// bells last 0.21, so the last sound ends at 0.41.
void arpeggio(Synth& s, double start, double step, std::initializer_list<int> notes, Wave w,
              double hold = 1.4) {
    double t = start;
    for (int n : notes) {
        s.note(t, step * hold, lead(n, w));
        s.note(t, step * hold * 1.5, bell(n + 12, 0.18));
        t += step;
    }
}

// All notes start together. The envelope from lead is replaced so that the release is 40 percent
// of the chord's length, and each note gets vibrato at 5.5 with depth 0.08.
void chord(Synth& s, double start, double length, std::initializer_list<int> notes, double gain = 0.22) {
    for (int n : notes) {
        Voice v = lead(n, Wave::Triangle, gain);
        v.env = {0.02, 0.2, 0.6, length * 0.4};
        v.vibratoHz = 5.5;
        v.vibratoDepth = 0.08;
        s.note(start, length, v);
    }
}

// A saw glide falling to 70 percent of pitch with FM added, layered with a noise burst at 2500
// lasting 60 percent of the length; dog1, dog2 and dog3_2 are built from it.
void bark(Synth& s, double start, double pitch, double length) {
    Voice v = glide(pitch, pitch * 0.7, Wave::Saw, 0.5);
    v.fmRatio = 1.5;
    v.fmIndex = 1.8;
    v.env = {0.004, 0.05, 0.5, length * 0.4};
    s.note(start, length, v);
    s.noise(start, length * 0.6, 2500, {0.002, 0.04, 0.2, 0.03}, 0.25);
}

using Recipe = std::function<void(Synth&)>;

// seconds is handed to the Synth constructor before draw runs, and each recipe keeps its notes
// inside it: start's chord begins at 0.3 and lasts 0.6, ending at exactly 0.9.
struct Effect {
    double seconds;
    Recipe draw;
};

// Builds a fresh map; renderEffect calls this once and keeps the result. Keys are the file base
// names with case kept, so "Intro" is a different key from "intro".
std::map<std::string, Effect> recipes() {
    std::map<std::string, Effect> r;
    r["click"] = {0.06, [](Synth& s) {
                      s.noise(0, 0.03, 6000, {0.0005, 0.01, 0.1, 0.01}, 0.6, 1500);
                      Voice v = lead(88, Wave::Sine, 0.4);
                      v.env = {0.001, 0.02, 0.0, 0.01};
                      s.note(0, 0.04, v);
                  }};
    r["clickitem"] = {0.12, [](Synth& s) { s.note(0, 0.1, glide(600, 1200, Wave::Sine, 0.6)); }};
    r["start"] = {0.9, [](Synth& s) {
                      arpeggio(s, 0, 0.1, {72, 76, 79}, Wave::Square);
                      chord(s, 0.3, 0.6, {72, 76, 79, 84}, 0.25);
                  }};
    r["hurryup"] = {0.9, [](Synth& s) {
                        for (int i = 0; i < 4; ++i)
                            s.note(i * 0.2, 0.18, lead(i % 2 ? 76 : 81, Wave::Square, 0.4));
                    }};
    r["half"] = {0.8, [](Synth& s) {
                     s.note(0, 0.5, bell(84));
                     s.note(0.22, 0.55, bell(79));
                 }};
    // Four falling notes 0.28 apart; only the fourth, starting at 0.84, is held 0.55 with vibrato,
    // so it ends at 1.39, just inside the 1.4 length.
    r["lose"] = {1.4, [](Synth& s) {
                     int notes[] = {67, 66, 65, 64};
                     for (int i = 0; i < 4; ++i) {
                         Voice v = lead(notes[i], Wave::Saw, 0.4);
                         v.vibratoHz = i == 3 ? 6 : 0;
                         v.vibratoDepth = i == 3 ? 0.4 : 0;
                         s.note(i * 0.28, i == 3 ? 0.55 : 0.26, v);
                     }
                 }};
    r["win"] = {1.4, [](Synth& s) {
                    arpeggio(s, 0, 0.12, {72, 76, 79, 84}, Wave::Square);
                    chord(s, 0.48, 0.9, {72, 76, 79, 84, 88}, 0.22);
                }};
    r["perfect"] = {1.7, [](Synth& s) {
                        arpeggio(s, 0, 0.08, {72, 76, 79, 84, 88, 91}, Wave::Triangle);
                        chord(s, 0.5, 1.1, {76, 79, 84, 88}, 0.22);
                        for (int i = 0; i < 6; ++i) s.note(0.6 + i * 0.12, 0.3, bell(96 + (i % 3) * 4, 0.15));
                    }};
    r["magiceye"] = {1.1, [](Synth& s) {
                         Voice v = glide(300, 1400, Wave::Sine, 0.4);
                         v.fmRatio = 2;
                         v.fmIndex = 3;
                         s.note(0, 0.8, v);
                         for (int i = 0; i < 5; ++i) s.note(0.5 + i * 0.1, 0.3, bell(91 + i * 2, 0.15));
                     }};
    r["fullmeye"] = {0.7, [](Synth& s) {
                         s.note(0, 0.5, glide(500, 1500, Wave::Triangle, 0.35));
                         s.note(0.35, 0.35, bell(96, 0.3));
                     }};
    r["additem"] = {0.35, [](Synth& s) {
                        s.note(0, 0.08, lead(83, Wave::Square, 0.35));
                        s.note(0.08, 0.25, lead(88, Wave::Square, 0.35));
                    }};
    r["blowout"] = {0.8, [](Synth& s) {
                        s.noise(0, 0.75, 900, {0.002, 0.15, 0.3, 0.4}, 0.9);
                        s.note(0, 0.4, glide(180, 40, Wave::Sine, 0.7));
                    }};
    r["correct"] = {0.4, [](Synth& s) {
                        s.note(0, 0.2, bell(84, 0.5));
                        s.note(0.09, 0.3, bell(91, 0.5));
                    }};
    r["wrong"] = {0.4, [](Synth& s) {
                      Voice v = lead(43, Wave::Square, 0.5);
                      v.vibratoHz = 18;
                      v.vibratoDepth = 0.8;
                      s.note(0, 0.35, v);
                  }};
    r["page"] = {0.3, [](Synth& s) { s.noise(0, 0.25, 5000, {0.03, 0.1, 0.4, 0.1}, 0.6, 900); }};
    r["clear"] = {0.9, [](Synth& s) { arpeggio(s, 0, 0.09, {79, 84, 88, 91}, Wave::Square, 2.0); }};
    r["dog1"] = {0.3, [](Synth& s) { bark(s, 0, 520, 0.18); }};
    r["dog2"] = {0.45, [](Synth& s) {
                     bark(s, 0, 560, 0.14);
                     bark(s, 0.2, 600, 0.14);
                 }};
    r["dog3_1"] = {0.6, [](Synth& s) {
                       Voice v = glide(900, 450, Wave::Triangle, 0.45);
                       v.vibratoHz = 7;
                       v.vibratoDepth = 0.5;
                       s.note(0, 0.55, v);
                   }};
    r["dog3_2"] = {0.5, [](Synth& s) {
                       bark(s, 0, 700, 0.12);
                       s.note(0.14, 0.3, glide(700, 1300, Wave::Triangle, 0.4));
                   }};
    r["hint1"] = {0.6, [](Synth& s) {
                      s.note(0, 0.5, bell(88, 0.5));
                      s.note(0.12, 0.4, bell(95, 0.3));
                  }};
    r["hint2"] = {0.8, [](Synth& s) {
                      s.note(0, 0.6, glide(400, 900, Wave::Sine, 0.3));
                      s.note(0.2, 0.5, bell(86, 0.45));
                      s.note(0.35, 0.4, bell(81, 0.35));
                  }};
    r["twinkle"] = {0.9, [](Synth& s) {
                        int notes[] = {96, 100, 103, 98, 101, 105, 108};
                        for (int i = 0; i < 7; ++i) s.note(i * 0.09, 0.25, bell(notes[i], 0.3));
                    }};
    r["opening"] = {1.6, [](Synth& s) {
                        s.noise(0, 0.7, 3000, {0.3, 0.1, 0.9, 0.1}, 0.35, 200);
                        arpeggio(s, 0.7, 0.1, {67, 72, 76}, Wave::Square);
                        chord(s, 1.0, 0.6, {67, 72, 76, 79}, 0.25);
                    }};
    r["flyingitem"] = {0.45, [](Synth& s) {
                           s.noise(0, 0.4, 2500, {0.1, 0.1, 0.7, 0.15}, 0.5, 600);
                           s.note(0, 0.4, glide(1500, 500, Wave::Sine, 0.25));
                       }};
    // The six sw effects share one recipe scaled by n = 1 to 6: a length of 0.9 + 0.15n, then 2 +
    // n rising notes 0.08 apart, then a chord moved up by n that starts right after the last note.
    // For sw5, n = 1 gives 1.05 seconds, three notes and a chord from 0.24 to 0.84. For sw30, n =
    // 6 gives eight notes, exactly as many as scale holds, and a chord from 0.64 to 1.24.
    int steps = 1;
    for (const char* name : {"sw5", "sw10", "sw15", "sw20", "sw25", "sw30"}) {
        int n = steps++;
        // n is captured by value because the lambda is stored in the map and outlives this loop
        // iteration.
        r[name] = {0.9 + 0.15 * n, [n](Synth& s) {
                       int scale[] = {72, 76, 79, 84, 88, 91, 96, 100};
                       for (int i = 0; i < 2 + n; ++i)
                           s.note(i * 0.08, 0.2, lead(scale[i % 8], Wave::Square, 0.33));
                       chord(s, 0.08 * (2 + n), 0.6, {72 + n, 76 + n, 79 + n, 84 + n}, 0.22);
                   }};
    }
    r["levelup"] = {1.0, [](Synth& s) {
                        arpeggio(s, 0, 0.06, {72, 76, 79, 84, 88, 91, 96}, Wave::Triangle, 1.2);
                        s.note(0.45, 0.5, bell(96, 0.35));
                    }};
    r["lvlgauge"] = {0.7, [](Synth& s) { s.note(0, 0.65, glide(300, 900, Wave::Triangle, 0.4)); }};
    r["40"] = {0.5, [](Synth& s) {
                   s.note(0, 0.25, bell(81, 0.45));
                   s.note(0.15, 0.3, bell(88, 0.45));
               }};
    r["46"] = {0.35, [](Synth& s) { s.note(0, 0.3, bell(76, 0.5)); }};
    r["whisper"] = {0.5, [](Synth& s) {
                        s.note(0, 0.3, bell(91, 0.35));
                        s.note(0.12, 0.35, bell(86, 0.3));
                    }};
    r["Intro"] = {3.6, [](Synth& s) {
                      s.noise(0, 0.8, 1800, {0.4, 0.1, 0.8, 0.2}, 0.25, 150);
                      arpeggio(s, 0.4, 0.14, {60, 64, 67, 72, 76, 79}, Wave::Square);
                      chord(s, 1.3, 1.6, {60, 64, 67, 72}, 0.2);
                      for (int i = 0; i < 8; ++i) s.note(1.5 + i * 0.16, 0.4, bell(96 + (i % 4) * 3, 0.14));
                      s.note(2.9, 0.6, bell(84, 0.4));
                  }};
    return r;
}

}  // namespace

// The table is a function-local static, built on the first call and shared after that. An unknown
// name returns an empty vector before any Rng is made. The Synth seed comes from an Rng salted
// with the name, so each effect's noise is fixed by the run seed and its own name, whatever was
// rendered before it.
std::vector<int16_t> renderEffect(const std::string& name, uint64_t seed) {
    static const std::map<std::string, Effect> table = recipes();
    auto it = table.find(name);
    if (it == table.end()) return {};
    Synth s(kEffectRate, it->second.seconds, Rng(seed, name).next());
    it->second.draw(s);
    return s.finish();
}

}  // namespace zembla::assets
