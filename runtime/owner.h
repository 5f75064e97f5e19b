// The device owner's details, as the system keeps them in the REG_BINARY
// value "Owner" under "HKEY_CURRENT_USER\ControlPanel\Owner".
#pragma once

#include "runtime/text_types.h"

class Owner {
public:
    // Reads the record; every field stays empty when it is missing or too
    // short. The log learns whether the read worked and how long each field
    // is, never the details themselves.
    Owner();

    String name;
    String company;
    String address;
    String telephone;
    String email;
};
