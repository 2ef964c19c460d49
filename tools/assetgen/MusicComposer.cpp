/*
 * Composes two looping tunes from a seed and encodes them as Ogg Vorbis bytes in memory.
 * renderTune schedules notes bar by bar on four Synth tracks (bass, pads, melody, drums), drawing
 * every random choice from one Rng. It then mixes the tracks to interleaved stereo with
 * constant-power panning, folds the release tails onto the start and normalises the peak.
 * encodeOgg turns that buffer into Ogg pages, and composeMusic picks the tune settings by asset
 * name and chains the two calls. For a given seed the output depends on the exact order of Rng
 * draws, so adding or reordering a draw changes every note after it.
 */
#include "MusicComposer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "Synth.h"

namespace zembla::assets {

namespace {

// Each Track owns its own Synth buffer, so the four parts render independently and only meet in
// the mix loop at the end of renderTune.
struct Track {
    Synth synth;
    double pan;  // -1 left .. 1 right
};

// Kick: a 0.18 s note whose pitch sweeps from 120 Hz down to 45 Hz.
void kick(Synth& s, double t) {
    Voice v;
    v.freq = 120;
    v.freqEnd = 45;
    v.env = {0.001, 0.12, 0.0, 0.02};
    v.gain = 0.9;
    s.note(t, 0.18, v);
}

// A 0.05 s noise burst; the gain is a parameter so the on-beat and off-beat hats can differ in
// level.
void hat(Synth& s, double t, double gain) {
    s.noise(t, 0.05, 9000, {0.001, 0.03, 0.0, 0.01}, gain, 5000);
}

// Snare: a 0.16 s noise burst layered with a short 190 Hz tone, both starting at the same time.
void snare(Synth& s, double t) {
    s.noise(t, 0.16, 5000, {0.001, 0.08, 0.15, 0.05}, 0.5, 900);
    Voice v;
    v.freq = 190;
    v.env = {0.001, 0.06, 0.0, 0.02};
    v.gain = 0.3;
    s.note(t, 0.1, v);
}

}  // namespace

// Every Synth is sized to the song plus a 1.5 s tail so notes near the end can ring out. Example:
// 96 bpm gives a 0.625 s beat and a 2.5 s bar.
std::vector<float> renderTune(const Tune& tune, uint64_t seed) {
    Rng rng(seed);
    const double beat = 60.0 / tune.bpm, bar = 4 * beat;
    const double length = bar * tune.bars;
    const double tail = 1.5;
    // The four rng.next() calls seed the tracks in this fixed order, and they come before the
    // motif draws; moving them changes the motif too.
    Track bass{Synth(kMusicRate, length + tail, rng.next()), 0};
    Track pads{Synth(kMusicRate, length + tail, rng.next()), -0.35};
    Track melody{Synth(kMusicRate, length + tail, rng.next()), 0.3};
    Track drums{Synth(kMusicRate, length + tail, rng.next()), 0.05};

    // Chord roots as scale degrees in semitones from the key.
    std::vector<int> progression =
        tune.minorish ? std::vector<int>{9, 5, 0, 7} : std::vector<int>{0, 9, 5, 7};
    // Major-scale offsets over more than an octave; the melody indexes this table modulo 10, so
    // degrees 7 to 9 reach into the next octave.
    const int major[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    // A motif of eight eighth-notes, repeated with variation every two bars.
    std::vector<int> motif;
    // The motif is drawn once per tune, so every bar replays the same eight values, changed only
    // by the odd-bar lift and the random rests.
    for (int i = 0; i < 8; ++i) motif.push_back(rng.below(6));
    for (int b = 0; b < tune.bars; ++b) {
        double t0 = b * bar;
        // The progression repeats every four bars. Only scale degree 9 is treated as a minor
        // chord, with a third of 3 semitones; every other root gets a major third of 4.
        int root = tune.key + progression[size_t(b % 4)];
        bool minorChord = progression[size_t(b % 4)] == 9;
        int third = minorChord ? 3 : 4;
        // Bass: root on 1 and 3, fifth on the "and" of 4.
        Voice bv;
        bv.wave = Wave::Triangle;
        bv.env = {0.005, 0.1, 0.7, 0.05};
        bv.gain = 0.55;
        // Bass notes sit two octaves below the chord root on beats 1 and 3. The short note at root
        // − 17 (−24 + 7) is a fifth above that bass root.
        for (int q : {0, 2}) {
            bv.freq = midiHz(root - 24);
            bass.synth.note(t0 + q * beat, beat * 0.9, bv);
        }
        bv.freq = midiHz(root - 17);
        bass.synth.note(t0 + 3.5 * beat, beat * 0.45, bv);
        // Pads: the triad held, softly.
        for (int n : {0, third, 7}) {
            // Root, third and fifth each play as a separate pad voice, held for the full bar.
            Voice pv;
            pv.freq = midiHz(root + n);
            pv.wave = Wave::Triangle;
            pv.env = {0.15, 0.4, 0.5, 0.4};
            pv.vibratoHz = 4.5;
            pv.vibratoDepth = 0.06;
            pv.gain = 0.12;
            pads.synth.note(t0, bar, pv);
        }
        // Melody: the motif over chord-scale notes; every fourth bar rests on the root.
        for (int i = 0; i < 8; ++i) {
            // In every fourth bar only the first four eighths play, which leaves room for the held
            // tonic added after this loop.
            if (b % 4 == 3 && i >= 4) break;
            // In odd bars the eighths at i = 0, 3 and 6 are lifted two scale steps. Example: motif
            // value 4 at i = 3 in bar 1 gives degree 6; major[6] = 11, so the note is key + 23.
            int degree = (motif[size_t(i)] + (b % 2) * (i % 3 == 0 ? 2 : 0)) % 10;
            int note = tune.key + 12 + major[degree];
            // Swing delays each off-beat eighth by swing × half a beat: at 96 bpm with swing 0.3
            // that is about 0.094 s.
            double swing = (i % 2) ? tune.swing * beat * 0.5 : 0;
            Voice mv;
            mv.freq = midiHz(note);
            mv.fmRatio = 2;
            mv.fmIndex = 1.2;
            mv.env = {0.004, 0.12, 0.35, 0.12};
            mv.gain = 0.28;
            // The rest draw is made for every eighth, including the ones that end up silent, so
            // rests do not shift later random choices. A note is dropped when the draw is zero.
            if (rng.below(5) != 0) melody.synth.note(t0 + i * beat * 0.5 + swing, beat * 0.45, mv);
        }
        // The rest bar ends on the tonic an octave up, whatever the chord root is, held for 1.8
        // beats from the third beat.
        if (b % 4 == 3) {
            Voice mv;
            mv.freq = midiHz(tune.key + 12);
            mv.fmRatio = 2;
            mv.fmIndex = 1.2;
            mv.env = {0.004, 0.2, 0.5, 0.3};
            mv.gain = 0.28;
            melody.synth.note(t0 + 2 * beat, beat * 1.8, mv);
        }
        // Drums.
        for (int q = 0; q < 4; ++q) {
            // Kick on beats 1 and 3, snare on 2 and 4. A hat sounds on every beat, and a quieter
            // hat on each off-beat, swung by the same offset as the melody.
            if (q % 2 == 0)
                kick(drums.synth, t0 + q * beat);
            else
                snare(drums.synth, t0 + q * beat);
            hat(drums.synth, t0 + q * beat, 0.12);
            hat(drums.synth, t0 + (q + 0.5) * beat + tune.swing * beat * 0.5, 0.08);
        }
    }

    // The output keeps only the bars, so the loop point falls exactly on a bar line.
    const size_t frames = size_t(length * kMusicRate);
    std::vector<float> out(frames * 2, 0.0f);
    for (Track* tr : {&bass, &pads, &melody, &drums}) {
        const std::vector<float>& s = tr->synth.samples();
        // Constant-power pan, with l² + r² = 1. Pan 0 gives 0.707 on each side; the pads at −0.35
        // get 0.822 left and 0.570 right.
        double l = std::sqrt(0.5 * (1 - tr->pan)), r = std::sqrt(0.5 * (1 + tr->pan));
        for (size_t i = 0; i < s.size(); ++i) {
            size_t at = i % frames;  // the tail past the end wraps onto the start
            out[2 * at] += float(s[i] * l);
            out[2 * at + 1] += float(s[i] * r);
        }
    }
    // Scales the mix so its peak is 0.7. Starting top at 1e-6 keeps the divisor above zero if the
    // mix is silent.
    float top = 1e-6f;
    for (float v : out) top = std::max(top, std::abs(v));
    for (float& v : out) v *= 0.7f / top;
    return out;
}

// Sets up a VBR encoder at quality 0.3, writes the three header packets, then feeds the audio in
// chunks and appends every Ogg page to one byte vector. The input is interleaved stereo; an odd
// trailing sample is dropped by the frame count.
std::vector<uint8_t> encodeOgg(const std::vector<float>& stereo, int rate, int serial,
                               const std::string& title) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 2, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::vector<uint8_t> out;
    // Appends a page as its header bytes followed by its body bytes.
    auto take = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    // Flushing puts the headers on their own pages before any audio page, which Ogg Vorbis
    // requires.
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) take(page);

    const size_t frames = stereo.size() / 2;
    const size_t chunk = 4096;
    bool eos = false;
    for (size_t at = 0; !eos;) {
        // Each pass feeds up to 4096 frames. Once all frames are in, n becomes 0, and the
        // zero-length wrote call tells the encoder the stream has ended.
        size_t n = std::min(chunk, frames - at);
        if (n > 0) {
            // Deinterleaves into the encoder's per-channel buffers: even samples go left, odd
            // samples go right.
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                buffer[0][i] = stereo[2 * (at + i)];
                buffer[1][i] = stereo[2 * (at + i) + 1];
            }
        }
        vorbis_analysis_wrote(&vd, int(n));
        at += n;
        // Drains every block the encoder can finish now. The end-of-stream page only appears after
        // the zero-length write, and it sets eos to end the outer loop.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    take(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // If the last pass produced no end-of-stream page, the remaining data is flushed and the
        // loop stops, so it cannot spin forever.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) take(page);
            eos = true;
        }
    }
    // Releases the encoder state in the reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Any name other than LobbyMusic01 gets the game tune: 132 bpm, minor-ish, no swing. The seed and
// the name both go into Rng, so the two tunes draw different notes from one seed.
std::vector<uint8_t> composeMusic(const std::string& name, uint64_t seed) {
    if (name == "LobbyMusic01") {
        Tune lobby{96, 16, 60, false, 0.3};  // 40 s, relaxed, swung
        return encodeOgg(renderTune(lobby, Rng(seed, name).next()), kMusicRate, 0x5A4C4231, "Lobby");
    }
    Tune game{132, 24, 67, true, 0.0};  // 43.6 s, brisk
    return encodeOgg(renderTune(game, Rng(seed, name).next()), kMusicRate, 0x5A474D31, "Game");
}

}  // namespace zembla::assets
