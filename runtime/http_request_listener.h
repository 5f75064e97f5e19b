// What an HTTP request client reports, on the UI thread: progress (a
// fraction from 0 to 1 and the status text), then either failed or
// completed with the response text. The listener must outlive the client;
// it may destroy the client inside any of these calls.
#pragma once

#include "runtime/text_types.h"

class HTTPRequestListener {
public:
    virtual void progress(double fraction, const String& status) = 0;
    virtual void failed() = 0;
    virtual void completed(const String& response) = 0;

protected:
    ~HTTPRequestListener() = default;
};
