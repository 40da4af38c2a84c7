#pragma once

// Reports the exception being handled under context; returns false.
bool reportFailure(const char* context);

// Runs an operation of a list; an exception is reported under context and makes the result false.
template <class F> bool guarded(const char* context, F&& operation)
{
    try {
        operation();
        return true;
    } catch (...) {
        return reportFailure(context);
    }
}
