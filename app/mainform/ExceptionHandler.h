// The application's handler of exceptions that escape an event handler.
// Qt has no such hook of its own: the program body's application object
// catches them around every event it delivers and hands them here; the main
// window installs itself as the handler while it lives.
#pragma once

#include <QString>

#include <exception>
#include <functional>

using TApplicationExceptionHandler = std::function<void(const std::exception& error)>;

// An empty handler removes the current one.
void SetApplicationExceptionHandler(TApplicationExceptionHandler handler);
// Hands the exception to the handler; false when there is none.
bool HandleApplicationException(const std::exception& error);

// The text an exception carries: the system's message, else what() as UTF-8.
QString ExceptionText(const std::exception& error);
