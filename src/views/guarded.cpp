/*
 * Hands the exception now being handled to ReportException, so it must be called from within a
 * catch block.
 */
#include "views/guarded.h"

#include "shell/exceptions.h"

bool reportFailure(const char* context)
{
    ReportException(std::current_exception(), context);
    return false;
}
