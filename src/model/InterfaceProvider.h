#pragma once

class Interface;

// Something that hands out interfaces by run-time interface id.
class InterfaceProvider
{
public:
    // With createNew the caller owns the returned interface; otherwise the provider keeps it.
    virtual Interface *queryInterface(int interfaceId, bool createNew) = 0;
    virtual ~InterfaceProvider() = default;
};
