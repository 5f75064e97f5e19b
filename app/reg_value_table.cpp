/*
 * Sets every entry's flag to zero as the table is built.
 */
#include "app/reg_value_table.h"

CRegValueTable::CRegValueTable()
{
    for (Entry& entry : entries_)
        entry.flag = 0;
}

CRegValueTable::~CRegValueTable() = default;
