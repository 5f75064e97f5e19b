// The framework's root class: no data, a virtual destructor, so objects are
// destroyed through a CObject pointer. Like the framework's, it cannot be
// copied (a copy through the base would slice).
#pragma once

class CObject {
public:
    virtual ~CObject() = default;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};
