// Expression texts: parsing never fails hard, and a parsed text prints into a
// text that parses again to the same value; printing settles after at most
// one step per layer of redundant parentheses.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/Expression.h"
#include "foundation/ExpressionParser.h"

namespace {

bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

[[noreturn]] void fail(const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n  first:  %s\n  second: %s\n", what, a.c_str(), b.c_str());
    std::abort();
}

const double kPoints[] = {0.0, 0.5, -1.25, 3.0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sylvo::Expression first;
    if (!first.setExpression(text)) return 0;

    std::string printed = first.getExpression();
    // rnd draws from the process-wide generator, so only texts without it
    // must give the same value twice.
    const bool deterministic = printed.find("rnd") == std::string::npos;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        sylvo::VariableMap vars{{'x', kPoints[i]}, {'u', kPoints[3 - i]}, {'t', 2.0}};
        values[i] = first.evaluate(vars);
    }

    for (int step = 0; step <= sylvo::kMaxExpressionNesting + 1; ++step) {
        if (printed.size() > sylvo::kMaxExpressionLength) return 0;  // printing may lengthen a text
        sylvo::Expression again;
        if (!again.setExpression(printed)) fail("printed text does not parse", text, printed);
        if (again.getVariables() != first.getVariables()) fail("letters differ", text, printed);
        if (deterministic) {
            for (int i = 0; i < 4; ++i) {
                sylvo::VariableMap vars{{'x', kPoints[i]}, {'u', kPoints[3 - i]}, {'t', 2.0}};
                if (!sameValue(again.evaluate(vars), values[i])) fail("value changed", text, printed);
            }
        }
        const std::string next = again.getExpression();
        if (next == printed) return 0;
        if (next.size() >= printed.size()) fail("printing does not settle", printed, next);
        printed = next;
    }
    fail("printing does not settle", text, printed);
}
