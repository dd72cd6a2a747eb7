// The tokenizer of the expression parser.
#pragma once

#include "base/formula/ExprWords.h"

#include <functional>
#include <memory>
#include <vector>

// The defined word or variable of a name.
using TExprLookup = std::function<TExprWord*(const QString& name)>;
// Takes ownership of a literal and hands back its word.
using TExprLiteralSink = std::function<TExprWord*(std::unique_ptr<TExprWord> literal)>;

// The words of the text; a number that does not convert raises EMathException.
std::vector<TExprWord*> TokenizeExpression(const QString& text, QChar decimalSeparator,
                                           const TExprLookup& lookup, const TExprLiteralSink& addLiteral);
