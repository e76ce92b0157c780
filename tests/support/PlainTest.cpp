#include "PlainTest.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace PlainTest {

namespace {

std::string row;
int failures = 0; // in the running test function

} // namespace

TRow::TRow(std::string name) : outer(std::exchange(row, std::move(name))) {}

TRow::~TRow() {
    row = std::move(outer);
}

void Fail(const std::string& what, const char* file, int line) {
    ++failures;
    std::printf("FAIL!  %s%s%s%s\n   Loc: [%s(%d)]\n", row.empty() ? "" : "(", row.c_str(),
                row.empty() ? "" : ") ", what.c_str(), file, line);
}

int Run(int argc, char** argv, std::initializer_list<TTest> tests) {
    int passed = 0, failed = 0;
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const TTest& test : tests)
            known = known || std::strcmp(test.Name, argv[i]) == 0;
        if (!known) {
            std::printf("Unknown test function: %s\n", argv[i]);
            ++failed;
        }
    }
    for (const TTest& test : tests) {
        bool asked = argc < 2;
        for (int i = 1; i < argc; ++i)
            asked = asked || std::strcmp(test.Name, argv[i]) == 0;
        if (!asked)
            continue;
        failures = 0;
        row.clear();
        try {
            test.Function();
        } catch (const std::exception& error) {
            Fail(std::string("escaped: ") + error.what(), __FILE__, __LINE__);
        }
        std::printf("%s   : %s\n", failures ? "FAIL!" : "PASS", test.Name);
        (failures ? failed : passed) += 1;
    }
    std::printf("Totals: %d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return failed;
}

} // namespace PlainTest
