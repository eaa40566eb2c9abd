#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tovinka::transfer {

// Reads a URL-encoded form body as it arrives, with bounded memory: at most `kMaxFields` fields,
// names of at most `kMaxName` bytes, and values of at most `kMaxValue` bytes, except the value of one
// named field, which is handed on decoded, piece by piece, and never kept.
class FormReader {
public:
    static constexpr size_t kMaxFields = 32;
    static constexpr size_t kMaxName = 64;
    static constexpr size_t kMaxValue = 1024;

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Takes the decoded bytes of the streamed field; false stops the reading.
    using Sink = std::function<bool(const char* data, size_t length)>;

    // `streamed` names the field whose value goes to `sink` (empty: none).
    FormReader(std::string streamed, Sink sink);

    // Reads the next part of the body; false once the body is refused (see `refusal`).
    bool feed(const char* data, size_t length);
    // The body has ended; false when it does not end a form.
    bool finish();

    // The kept fields in their order; the streamed field appears with an empty value.
    const Pairs& fields() const { return fields_; }
    // The streamed field's decoded size.
    size_t streamedSize() const { return streamedSize_; }
    // Why the body was refused: "bad_form", "too_many_fields", "field_too_long", or the sink's stop.
    const std::string& refusal() const { return refusal_; }
    // How many fields the body began, counting those past the limit.
    size_t fieldsSeen() const { return fieldsSeen_; }

private:
    bool take(char decoded);
    bool endField();
    bool refuse(const char* reason);

    std::string streamedName_;
    Sink sink_;
    Pairs fields_;
    std::string name_;
    std::string value_;
    bool inValue_ = false;
    bool streaming_ = false;
    // Decoded bytes of the streamed field waiting to be handed on.
    std::string pending_;
    // The raw bytes of the current piece so far (an empty piece between two "&" is skipped).
    size_t pieceLength_ = 0;
    // 0 outside an escape, 1 right after "%", 2 after its first hex digit.
    int escape_ = 0;
    int escapeValue_ = 0;
    size_t streamedSize_ = 0;
    bool hasStreamed_ = false;
    size_t fieldsSeen_ = 0;
    std::string refusal_;
};

}  // namespace tovinka::transfer
