#pragma once
#include "core/link/remote_key.h"

#include <QString>

#include <chrono>

namespace vr::bus {

enum class SendResult {
    Answered, // the receiver handled the record
    NoWindow, // no window with that caption listens (nothing was sent)
    NoAnswer, // sent, but no answer came within the bound; the sender goes on
};

// A receiver that never answers must not hold the sender for ever.
inline constexpr std::chrono::milliseconds answerBound{3000};

// Sends one record to the window with exactly this caption and waits for its answer.
SendResult sendRecord(const QString& caption, const link::Record& record,
                      std::chrono::milliseconds bound = answerBound);

SendResult sendRemoteKey(const QString& caption, const QString& keyText);
// Asks the window with this caption to come to the front.
SendResult sendActivation(const QString& caption);

} // namespace vr::bus
