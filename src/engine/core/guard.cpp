/*
 * Counts the exception being handled and logs it with its culprit, adding the message where it has
 * one.
 */
#include "engine/core/guard.h"

#include <exception>

#include "engine/core/log.h"

namespace sb {
namespace {
int caughtExceptions = 0;
}

void ReportException(std::string_view culprit) {
    ++caughtExceptions;
    try {
        // Throwing again recovers the exception's type; with none being handled, this would end
        // the process.
        throw;
    } catch (const std::exception& error) {
        Log::Error("Exception in \"{}\": {}", culprit, error.what());
    } catch (...) {
        Log::Error("Exception in \"{}\"", culprit);
    }
}

int CaughtExceptionCount() {
    return caughtExceptions;
}

}  // namespace sb
