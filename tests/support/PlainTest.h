// Tests that link no toolkit, reported as Qt Test reports them: one line a failure, then
// "Totals: N passed, M failed", and the number of failed test functions as the exit status. A test
// function runs its table's rows in a loop, each under a TRow that names it in a failure.
//   int main(int argc, char** argv) { return PlainTest::Run(argc, argv, {{"name", function}, ...});
//   }
// Arguments name the functions to run; none runs them all.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

namespace PlainTest {

struct TTest {
    const char* Name;
    void (*Function)();
};

int Run(int argc, char** argv, std::initializer_list<TTest> tests);

// Names the table's row that the checks made meanwhile belong to.
class TRow {
public:
    explicit TRow(std::string name);
    ~TRow();
    TRow(const TRow&) = delete;
    TRow& operator=(const TRow&) = delete;

private:
    std::string outer;
};

// Records a failure of the running test function; the function goes on.
void Fail(const std::string& what, const char* file, int line);

template <class T> std::string Shown(const T& value) {
    std::ostringstream text;
    if constexpr (requires { text << value; })
        text << value;
    else
        text << "(not printable)";
    return text.str();
}

} // namespace PlainTest

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            PlainTest::Fail("CHECK(" #condition ")", __FILE__, __LINE__);                          \
    } while (false)

#define COMPARE(actual, expected)                                                                  \
    do {                                                                                           \
        const auto& actualValue = (actual);                                                        \
        const auto& expectedValue = (expected);                                                    \
        if (!(actualValue == expectedValue))                                                       \
            PlainTest::Fail(                                                                       \
                "COMPARE(" #actual ", " #expected "): " + PlainTest::Shown(actualValue) +          \
                    " is not " + PlainTest::Shown(expectedValue),                                  \
                __FILE__, __LINE__);                                                               \
    } while (false)
