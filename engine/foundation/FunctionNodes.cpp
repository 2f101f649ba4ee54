/*
 * Builds expression nodes from function keywords and gives them their text, value and code.
 * createFunctionNode looks the word up in kKeywords and calls the factory stored there, which
 * moves the argument into the new node. Text and emitted code treat a missing argument as zero.
 */
#include "foundation/FunctionNodes.h"

#include <array>
#include <new>

#include "foundation/ExpressionGlobals.h"

namespace sylvo {

void FunctionNode::appendText(std::string& out) const {
    out += name();
    out += '(';
    if (argument_) {
        argument_->appendText(out);
    } else {
        // A missing argument prints as 0, the value appendArgumentCode emits for it, so a sine
        // node without one reads sin(0).
        out += '0';
    }
    out += ')';
}

void FunctionNode::appendArgumentCode(ExprCode& code) const {
    if (argument_) {
        argument_->appendCode(code);
    } else {
        code.constant(0.0);
    }
}

RndFunction::RndFunction(std::unique_ptr<ExprNode> argument) : FunctionNode(std::move(argument)) {
    initExpressionGlobals();
}

double RndFunction::draw() { return 2.0 * rndGenerator.genrand() - 1.0; }

double RndFunction::evaluate(const VariableMap& variables) const {
    // The draw has its own statement because C++ leaves the operand order of a product open. In
    // rnd(rnd(x)) the outer node thus takes the first number.
    const double r = draw();
    return r * argumentValue(variables);
}

void RndFunction::appendCode(ExprCode& code) const {
    appendArgumentCode(code);
    code.random();
}

NoiseFunction::NoiseFunction(std::unique_ptr<ExprNode> argument) : FunctionNode(std::move(argument)) {
    initExpressionGlobals();
}

double NoiseFunction::at(double argument) { return noiseTable.evaluate(argument); }

double NoiseFunction::evaluate(const VariableMap& variables) const { return at(argumentValue(variables)); }

void NoiseFunction::appendCode(ExprCode& code) const {
    appendArgumentCode(code);
    code.call(&NoiseFunction::at);
}

namespace {

using Factory = FunctionNode* (*)(std::unique_ptr<ExprNode>&);

template <class Node>
FunctionNode* make(std::unique_ptr<ExprNode>& argument) {
    // When the allocation fails the node is not initialised, so the
    // argument is not moved and stays with the caller.
    return new (std::nothrow) Node(std::move(argument));
}

struct Keyword {
    std::string_view word;
    Factory factory;  // null for the keywords that have no function
};

constexpr std::array<Keyword, 22> kKeywords = {{
    {"id", make<IdFunction>},       {"sin", make<SinFunction>},     {"cos", make<CosFunction>},
    {"tan", make<TanFunction>},     {"asin", make<AsinFunction>},   {"acos", make<AcosFunction>},
    {"atan", make<AtanFunction>},   {"sinh", make<SinhFunction>},   {"cosh", make<CoshFunction>},
    {"tanh", make<TanhFunction>},   {"exp", make<ExpFunction>},     {"log", make<LogFunction>},
    {"sqr", make<SqrFunction>},     {"sqrt", make<SqrtFunction>},   {"ceil", make<CeilFunction>},
    {"floor", make<FloorFunction>}, {"rnd", make<RndFunction>},     {"abs", make<AbsFunction>},
    {"phi", make<PhiFunction>},     {"noise", make<NoiseFunction>}, {"exp2", nullptr},
    {"rndabs", nullptr},
}};

const Keyword* findKeyword(std::string_view text) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.word == text) return &keyword;
    }
    return nullptr;
}

}  // namespace

// Also true for exp2 and rndabs, which have no factory, so a true answer does not promise that
// createFunctionNode returns a node.
bool isFunctionName(std::string_view text) { return findKeyword(text) != nullptr; }

// Null comes back for an unknown word, a keyword without a factory or a failed allocation, and in
// these cases the caller still owns the argument. On success the argument has been moved into the
// node and the caller's pointer is null.
std::unique_ptr<FunctionNode> createFunctionNode(std::string_view keyword, std::unique_ptr<ExprNode>& argument) {
    const Keyword* found = findKeyword(keyword);
    if (!found || !found->factory) return nullptr;
    return std::unique_ptr<FunctionNode>(found->factory(argument));
}

}  // namespace sylvo
