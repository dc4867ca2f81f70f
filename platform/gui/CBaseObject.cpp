/*
 * Matches only the name "CBaseObject"; a null name matches nothing.
 */
#include "CBaseObject.h"

#include <cstring>

bool CBaseObject::isTypeOf(const char* inName) const
{
    return inName && std::strcmp(inName, "CBaseObject") == 0;
}
