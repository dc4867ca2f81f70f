// The modifier keys an editor step may hold down, as bits of one set.
#pragma once

namespace vsthost
{

enum ModifierBit : unsigned int
{
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
    kModSuper = 8
};

} // namespace vsthost
