// The compiled form of a formula: a postfix byte code.
//   1-99      push operand n
//   208       push the constant in the next 6 bytes (6-byte real)
//   209-225   replace the top of the stack by a function of it
//   250 251 253 255   * + - / on the two top values
#pragma once

#include <QByteArray>
#include <QString>

#include <span>

namespace FormulaCode {
constexpr unsigned char Constant = 208;
constexpr unsigned char FirstFunction = 209;
constexpr unsigned char LastFunction = 225;
constexpr unsigned char Multiply = 250;
constexpr unsigned char Add = 251;
constexpr unsigned char Subtract = 253;
constexpr unsigned char Divide = 255;
constexpr int StackLimit = 100;

// The message texts of the calculator.
inline const QString MissingOperator = QStringLiteral("Hiányzó operátor");
inline const QString MissingClosingBracket = QStringLiteral("Záró zárójel hiányzik");
inline const QString MissingOperand = QStringLiteral("Hiányzó operandus");
inline const QString MissingSecondOperand = QStringLiteral("Hiányzó második operandus");
inline const QString UnknownFunction = QStringLiteral("Ismeretlen függvény");
inline const QString IncorrectResult = QStringLiteral("incorrect result");
inline const QString StackOverflow = QStringLiteral("calculator stack overflow");
}

// Compiles a formula whose blanks are removed and letters upper-cased;
// returns the compile message, empty on success.
QString CompileFormula(const QString& text, QByteArray& code);

// Runs the code; returns the error text, empty on success. On an error the
// result is the bottom of the stack when the run stopped (0 on overflow).
QString RunFormula(const QByteArray& code, std::span<const double> values, double& result);
