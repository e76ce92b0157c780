#include "FakeNative.h"
#include "FakeRecord.h"

namespace Fake {

namespace {

std::vector<std::string> calls;

} // namespace

void Record(const std::string& who, const std::string& call) {
    calls.push_back(who + "." + call);
}

void RecordInput(const std::string& what) {
    calls.push_back("> " + what);
}

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

const std::vector<std::string>& Calls() {
    return calls;
}

void ClearCalls() {
    calls.clear();
}

std::vector<std::string> CallsTo(const std::string& who) {
    const std::string prefix = who + ".";
    std::vector<std::string> received;
    for (const std::string& call : calls)
        if (call.starts_with(prefix))
            received.push_back(call.substr(prefix.size()));
    return received;
}

} // namespace Fake
