/*
 * Decodes a URL-encoded form while it arrives, in chunks of any size. feed() runs a byte-by-byte
 * state machine whose state lives in members, so a name, value or escape may be split between
 * chunks. One chosen field goes to the sink in pieces, and the others are collected in fields_.
 * finish() must follow the last chunk, because no '&' closes the last field. After a refusal both
 * calls return false.
 */
#include "FormReader.h"

namespace tovinka::transfer {
namespace {

// Decoded bytes of the streamed field are handed on in pieces of this size.
constexpr size_t kSinkPiece = 64 << 10;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

FormReader::FormReader(std::string streamed, Sink sink)
    : streamedName_(std::move(streamed)), sink_(std::move(sink)) {}

// Keeps the first reason and returns false, so that callers can refuse and leave in one statement.
bool FormReader::refuse(const char* reason) {
    if (refusal_.empty()) refusal_ = reason;
    return false;
}

bool FormReader::feed(const char* data, size_t length) {
    if (!refusal_.empty()) return false;
    for (size_t i = 0; i < length; ++i) {
        const char c = data[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '&') {
            if (escape_ != 0) return refuse("bad_form");
            // pieceLength_ counts raw characters since the last '&', so empty pieces are skipped:
            // a=1&&b=2 holds two fields.
            if (pieceLength_ > 0 && !endField()) return false;
            pieceLength_ = 0;
            continue;
        }
        // Only printable ASCII without blanks is URL-encoded text.
        if (u <= 0x20 || u >= 0x7f) return refuse("bad_form");
        ++pieceLength_;
        // escape_ is 1 while the first hex digit is awaited and 2 for the second: %2B gives 2 * 16
        // + 11 = 43, a plus sign. The result goes straight to take(), so an escaped '&', '=' or
        // '+' is data and not a separator or blank.
        if (escape_ == 1) {
            if (hexValue(c) < 0) return refuse("bad_form");
            escapeValue_ = hexValue(c);
            escape_ = 2;
        } else if (escape_ == 2) {
            if (hexValue(c) < 0) return refuse("bad_form");
            escape_ = 0;
            const int value = escapeValue_ * 16 + hexValue(c);
            // An escaped NUL would cut the text where it is read as a C string.
            if (value == 0) return refuse("bad_form");
            if (!take(static_cast<char>(value))) return false;
        } else if (c == '%') {
            // Only the first '=' of a piece ends the name. Later ones belong to the value, such as
            // the padding of unescaped Base64 text.
            escape_ = 1;
        } else if (c == '=' && !inValue_) {
            if (name_.empty()) return refuse("bad_form");
            if (++fieldsSeen_ > kMaxFields) return refuse("too_many_fields");
            inValue_ = true;
            if (!streamedName_.empty() && name_ == streamedName_) {
                // The streamed field twice would join two texts into one.
                if (hasStreamed_) return refuse("bad_form");
                hasStreamed_ = true;
                streaming_ = true;
            }
        } else if (!take(c == '+' ? ' ' : c)) {
            return false;
        }
    }
    // Checked once per chunk, so pending_ may grow to just under a piece plus one whole chunk.
    if (streaming_ && pending_.size() >= kSinkPiece) {
        if (!sink_(pending_.data(), pending_.size())) return refuse("stopped");
        pending_.clear();
    }
    return true;
}

// The limits count decoded characters, and the streamed field has none here; its length is only
// added up.
bool FormReader::take(char decoded) {
    if (!inValue_) {
        if (name_.size() >= kMaxName) return refuse("field_too_long");
        name_ += decoded;
    } else if (streaming_) {
        pending_ += decoded;
        ++streamedSize_;
    } else {
        if (value_.size() >= kMaxValue) return refuse("field_too_long");
        value_ += decoded;
    }
    return true;
}

bool FormReader::endField() {
    // A piece without '=' is refused, not taken as a name with an empty value.
    if (!inValue_) return refuse("bad_form");
    if (streaming_) {
        if (!pending_.empty() && !sink_(pending_.data(), pending_.size())) return refuse("stopped");
        pending_.clear();
        pending_.shrink_to_fit();
        streaming_ = false;
    }
    // The streamed field is listed too, with an empty value, since its text went to the sink. The
    // clears below are needed because a moved-from string has no specified content.
    fields_.emplace_back(std::move(name_), std::move(value_));
    name_.clear();
    value_.clear();
    inValue_ = false;
    return true;
}

bool FormReader::finish() {
    if (!refusal_.empty()) return false;
    // The text ended in the middle of an escape, as in a=%4.
    if (escape_ != 0) return refuse("bad_form");
    if (pieceLength_ > 0 && !endField()) return false;
    pieceLength_ = 0;
    return true;
}

}  // namespace tovinka::transfer
