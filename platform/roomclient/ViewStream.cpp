/*
 * Moves values through a stream in one direction: writes append, reads advance readIndex_, and a
 * call in the wrong direction changes nothing.
 */
#include "platform/roomclient/ViewStream.h"

namespace sk {

ViewStream::ViewStream(ValueArray values) : values_(std::move(values)), writing_(false) {}

void ViewStream::SendNext(Value value) {
    if (writing_) {
        values_.push_back(std::move(value));
    }
}

Value ViewStream::ReceiveNext() {
    if (writing_ || readIndex_ >= values_.size()) {
        return Value();
    }
    return values_[readIndex_++];
}

}  // namespace sk
