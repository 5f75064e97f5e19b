// Octet streams that collect error texts instead of failing.
//
// A stream records what went wrong in its error list; callers run a series
// of operations and test ok() once. Input and output are separate
// interfaces; an IOStream is both and keeps one error list for the two.
#pragma once

#include "runtime/text_types.h"

#include <cstdint>
#include <vector>

class OctetStreamIn;
class OctetStreamOut;

class Stream {
public:
    // Appends to the error list.
    virtual void add_error(const String& text);
    virtual ~Stream() = default;

    bool ok() const { return error_list().empty(); }
    const std::vector<String>& errors() const { return error_list(); }

    // Little-endian integers of 0 to 4 octets. Reading more than 4, or a
    // short read, records an error and gives 0; writing more than 4 is a
    // programming error and fatal; a short write records an error.
    static std::uint32_t read_integer(OctetStreamIn& in, unsigned octets);
    static void write_integer(OctetStreamOut& out, int value, int octets);

protected:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // From now on this stream's errors are those of `owner`.
    void share_errors_with(Stream& owner) { shared_ = &owner; }

private:
    std::vector<String>& error_list() { return shared_ ? shared_->errors_ : errors_; }
    const std::vector<String>& error_list() const { return shared_ ? shared_->errors_ : errors_; }

    std::vector<String> errors_;
    Stream* shared_ = nullptr;
};

class OctetStreamIn : public Stream {
public:
    // The count of octets read into the buffer.
    virtual int read(std::uint8_t* buffer, int count) = 0;
    // Moves by count octets (back when negative); the distance moved.
    virtual int skip(int count) = 0;
    virtual int size() = 0;
    // To a position from the start.
    virtual bool seek(int position) = 0;
    virtual int tell() = 0;
};

class OctetStreamOut : public Stream {
public:
    // The count of octets written.
    virtual int write(const std::uint8_t* bytes, int count) = 0;
    virtual int size() = 0;
    virtual bool seek(int position) = 0;
    virtual int tell() = 0;
};

// Both sides over one store and one error list, the input side's: errors
// recorded through either side land there and ok() of either reads it.
class IOStream : public OctetStreamIn, public OctetStreamOut {
public:
    void add_error(const String& text) override;

    bool ok() const { return OctetStreamIn::ok(); }
    const std::vector<String>& errors() const { return OctetStreamIn::errors(); }

    int size() override = 0;
    bool seek(int position) override = 0;
    int tell() override = 0;

protected:
    IOStream() { OctetStreamOut::share_errors_with(static_cast<OctetStreamIn&>(*this)); }
};
