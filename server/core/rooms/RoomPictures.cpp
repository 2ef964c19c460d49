/*
 * Parses the generator's picture index and draws each room's picture lists from it. A hand-written
 * recursive reader checks the whole JSON text but keeps only the orientation, number and size of
 * objects in the top-level "pictures" array, and drops entries out of range. load reads the file
 * into a string and hands it to parseIndex, which leaves the output empty on any failure. choose
 * splits the loaded set by orientation and draws three lists of distinct pictures with the seeded
 * random source, falling back to the whole set when one orientation has too few.
 */
#include "core/rooms/RoomPictures.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zembla {

namespace {

// A small reader of the JSON the generator writes: it walks any value and
// keeps, for the objects of the top-level "pictures" array, the three fields
// the catalogue needs. Nesting is capped so hostile text cannot exhaust the
// stack.
class IndexReader {
  public:
    explicit IndexReader(std::string_view text) : s_(text) {}

    // out_ must point at the caller's vector before parsing starts, because array appends accepted
    // pictures through it; on failure pos_ is the byte where reading stopped.
    bool read(std::vector<PictureRef>& out, std::string& error) {
        out_ = &out;
        skipBlanks();
        // The comma expression skips trailing blanks only after the top object parsed, so text
        // after it fails: for "{} x", pos_ stops at 3 and the error names byte 3.
        if (!topObject() || (skipBlanks(), pos_ != s_.size())) {
            error = "picture index is not valid JSON near byte " + std::to_string(pos_);
            return false;
        }
        if (!sawPictures_) {
            error = "picture index has no \"pictures\" list";
            return false;
        }
        return true;
    }

  private:
    // Containers are entered only through value, array or topObject, and the first two refuse
    // depth above this, so recursion stays bounded whatever the nesting.
    static constexpr int kMaxDepth = 32;

    void skipBlanks() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool take(char c) {
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool peek(char c) {
        skipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    // A string's raw text between the quotes (escapes kept as written).
    bool string(std::string_view& text) {
        if (!take('"')) return false;
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (static_cast<unsigned char>(s_[pos_]) < 0x20) return false;
            // A backslash skips two bytes so an escaped quote does not end the string; a backslash
            // as the last byte pushes pos_ past the end and the check below fails the read.
            pos_ += s_[pos_] == '\\' ? 2 : 1;
        }
        if (pos_ >= s_.size()) return false;
        // The view points into s_ with escapes undecoded, so an orientation written with escapes
        // never equals "v" or "h".
        text = s_.substr(start, pos_ - start);
        ++pos_;
        return true;
    }
    // Scans a loose run of digits, signs, dots and exponent letters without checking JSON number
    // grammar; with a value pointer it converts the run as a whole integer.
    bool number(int64_t* value) {
        skipBlanks();
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) ||
                                    std::string_view("+-.eE").find(s_[pos_]) != std::string_view::npos))
            ++pos_;
        if (pos_ == start) return false;
        if (value) {
            auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, *value);
            // For "12.5", from_chars stops at the dot, end differs from pos_, and the value
            // becomes -1; an overflowing run or a leading '+' also gives -1.
            if (ec != std::errc() || end != s_.data() + pos_) *value = -1;  // not a whole number
        }
        return true;
    }
    bool word(std::string_view w) {
        skipBlanks();
        // substr clamps at the end of the text, so a word cut short by the end simply fails to
        // match.
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    bool value(int depth) {
        if (depth > kMaxDepth) return false;
        std::string_view text;
        if (peek('{')) return object(depth, nullptr);
        if (peek('[')) return array(depth, false);
        if (peek('"')) return string(text);
        // number(nullptr) only checks that a number run is present, converting nothing.
        return word("true") || word("false") || word("null") || number(nullptr);
    }

    // Members of an object; with a picture, its fields are kept.
    bool object(int depth, PictureRef* picture) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string_view key, text;
            if (!string(key) || !take(':')) return false;
            if (picture && key == "orientation" && peek('"')) {
                if (!string(text)) return false;
                // Any orientation other than "v" or "h" becomes -1, which array then rejects.
                picture->orientation = text == "v" ? 1 : text == "h" ? 0 : -1;
            } else if (picture && (key == "number" || key == "size") && !peek('"') && !peek('{') &&
                       !peek('[')) {
                int64_t n = -1;
                if (!number(&n)) return false;
                // Negative, fractional and too-large numbers all become -1: 3000000000 exceeds
                // INT32_MAX and is stored as -1.
                int32_t v = n >= 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
                (key == "number" ? picture->number : picture->size) = v;
            } else if (depth == 1 && key == "pictures" && peek('[')) {
                sawPictures_ = true;
                if (!array(depth + 1, true)) return false;
            } else if (!value(depth + 1)) {
                return false;
            }
        } while (take(','));
        return take('}');
    }

    bool array(int depth, bool pictures) {
        if (depth > kMaxDepth || !take('[')) return false;
        if (take(']')) return true;
        do {
            // Elements of the pictures list that are not objects are checked as JSON and then
            // ignored.
            if (pictures && peek('{')) {
                // Fields start at -1 so an entry missing any of the three fails the filter below.
                PictureRef p{-1, -1, -1};
                if (!object(depth + 1, &p)) return false;
                // The file name holds seven digits; a picture needs some bytes.
                if (p.orientation >= 0 && p.number > 0 && p.number <= 9'999'999 && p.size > 0)
                    out_->push_back(p);
            } else if (!value(depth + 1)) {
                return false;
            }
        } while (take(','));
        return take(']');
    }

    // The top value must be an object; a top-level array fails with pos_ still at its first
    // non-blank byte.
    bool topObject() { return peek('{') && object(1, nullptr); }

    std::string_view s_;
    size_t pos_ = 0;
    std::vector<PictureRef>* out_ = nullptr;
    bool sawPictures_ = false;
};

// Up to kMaxPictures distinct pictures of `pool`, in a random order.
void drawList(const std::vector<PictureRef>& pool, SeededRandom& random, PictureRef (&list)[kMaxPictures]) {
    std::vector<PictureRef> left = pool;
    for (int i = 0; i < kMaxPictures && !left.empty(); ++i) {
        size_t pick = static_cast<size_t>(random.below(static_cast<int32_t>(left.size())));
        list[i] = left[pick];
        left[pick] = left.back();
        left.pop_back();
    }
}

}  // namespace

bool RoomPictures::parseIndex(std::string_view json, std::vector<PictureRef>& out, std::string& error) {
    // Cleared first so results start fresh, and again on failure so nothing from a partly read
    // text remains.
    out.clear();
    IndexReader reader(json);
    if (reader.read(out, error)) return true;
    out.clear();
    return false;
}

bool RoomPictures::load(const std::string& path, std::string& error) {
    // Cleared before opening, so a file that cannot be read leaves the set empty.
    pictures_.clear();
    // Binary mode keeps every byte as in the file, so the byte offset in a parse error matches the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseIndex(text.str(), pictures_, error);
}

PictureCatalogue RoomPictures::choose(SeededRandom& random) const {
    PictureCatalogue c;
    // One byte short of the buffer is kept, leaving room for a terminator.
    c.baseAddress.setBytes(base_.substr(0, sizeof(c.baseAddress.bytes) - 1));
    std::vector<PictureRef> sideBySide, stacked;
    // Any nonzero orientation (parsed 'v') goes to layout 0 and zero ('h') to layout 1; parseIndex
    // stores only 0 or 1.
    for (const PictureRef& p : pictures_) (p.orientation ? sideBySide : stacked).push_back(p);
    auto enough = [](const std::vector<PictureRef>& v) { return v.size() >= size_t(kMaxPictures); };
    // The lists are always drawn in the order 0, 1, 2 from one random source, so the same seed
    // gives the same catalogue. With 12 'v' and 4 'h' pictures and kMaxPictures at 10, layout 0
    // draws from the 12 and layout 1 from all 16.
    drawList(enough(sideBySide) ? sideBySide : pictures_, random, c.lists[0]);
    drawList(enough(stacked) ? stacked : pictures_, random, c.lists[1]);
    drawList(pictures_, random, c.lists[2]);
    return c;
}

}  // namespace zembla
