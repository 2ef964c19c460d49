// Scrambling and unscrambling of whole messages, in place.
//
// The sender scrambles a plain message (state 1): it sums the plain body bytes
// into a check sum, transforms every body byte ((b + add) XOR xor), folds the
// check sum and the signal into the check word, disguises the signal and sets
// state 2. The receiver undoes this and verifies the check word. The table
// entries used are chosen by the low 8 bits of the header's key index.
//
// The check word is a 28-bit value shifted left by 4 over a 4-bit form tag.
// It has three forms, by the size of the sum:
//   short   sum below 65,535: the low 16 bits, high nibbles from the table
//   medium  65,535 .. 1,048,574: the low 20 bits, high nibbles from the table
//   long    1,048,575 and above: all 28 bits
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla {

class Scrambler {
  public:
    enum class Form { Short, Medium, Long };

    // Scrambles a plain message in place. A message already in state 2 is left
    // alone (true). False, with nothing changed, when the message is shorter
    // than a header or its body length does not fit in `length`.
    static bool scramble(uint8_t* message, size_t length);

    // Unscrambles and verifies in place. False when the state is not 2, the
    // body length does not fit in `length`, or the check word does not match.
    static bool unscramble(uint8_t* message, size_t length);

    // The check word for a 28-bit sum (signal included) under `key`.
    static uint32_t checkWord(uint32_t sum28, unsigned key);
    static Form formOf(uint32_t sum28);

    // The byte transform of the body on its own, for `key`; both return the
    // sum of the plain bytes (as the check sum adds them, seed not included).
    static uint32_t scrambleBytes(uint8_t* bytes, size_t n, unsigned key);
    static uint32_t unscrambleBytes(uint8_t* bytes, size_t n, unsigned key);

    // The signal as it travels for `key`, and back.
    static int16_t disguiseSignal(int16_t signal, unsigned key);
    static int16_t revealSignal(int16_t wireSignal, unsigned key);
};

}  // namespace zembla
