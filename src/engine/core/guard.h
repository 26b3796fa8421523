#pragma once

#include <string>
#include <string_view>

namespace sb {

// Logs and counts the exception being handled. Call it from a catch block.
void ReportException(std::string_view culprit);

// How many exceptions have been reported since the process started.
int CaughtExceptionCount();

// Runs game code on behalf of an object or component: if it throws, that is reported and the frame goes on.
template <class Named, class Call>
void Guard(const Named& culprit, Call&& call) {
    try {
        call();
    } catch (...) {
        ReportException(culprit.Name());
    }
}

}  // namespace sb
