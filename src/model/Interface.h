#pragma once

#include <QObject>

// Base of the interfaces that content blocks hand out by run-time interface id.
class Interface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Null unless an interface can lead on to another.
    virtual Interface *queryInterface(int interfaceId, bool createNew);

    // The next value of the process-wide counter of interface ids, starting at 1.
    static int newInterfaceId();
};
