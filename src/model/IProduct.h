#pragma once

#include "Interface.h"

#include <QString>

// The product interface of an item's product data.
class IProduct : public Interface
{
    Q_OBJECT
public:
    using Interface::Interface;

    // The product category, empty when none is set.
    virtual QString category() const = 0;

    // Taken from the counter of interface ids on first use.
    static int interfaceId();
};
