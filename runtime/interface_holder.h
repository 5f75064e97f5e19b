// Holds one reference to a COM interface: a copy adds a reference, the
// holder's end or a new value releases it, a move hands it over.
#pragma once

#include <utility>

template <class Interface>
class InterfaceHolder {
public:
    InterfaceHolder() = default;
    // Takes over the reference the caller holds.
    explicit InterfaceHolder(Interface* adopted) : pointer_(adopted) {}
    InterfaceHolder(const InterfaceHolder& other) : pointer_(other.pointer_)
    {
        if (pointer_ != nullptr)
            pointer_->AddRef();
    }
    InterfaceHolder(InterfaceHolder&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    InterfaceHolder& operator=(InterfaceHolder other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~InterfaceHolder() { reset(); }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    void reset()
    {
        if (pointer_ != nullptr)
            std::exchange(pointer_, nullptr)->Release();
    }
    // For an out parameter: lets the held reference go and gives the slot.
    Interface** out()
    {
        reset();
        return &pointer_;
    }

private:
    Interface* pointer_ = nullptr;
};
