#pragma once

#include <QObject>

// Base of the configurations that are fixed in code rather than kept in the settings store.
// A subclass puts its defaults into its members in the constructor; init() gives them their
// final content once, on the first getter or setter call. Because a setter initialises before
// it assigns, a value set before the first read survives. init() must assign members directly:
// a getter or setter of its own object would run init() again, as the flag is still false.
class AbstractConfig : public QObject
{
    Q_OBJECT
public:
    AbstractConfig();
    ~AbstractConfig() override;

protected:
    virtual void init() = 0;

    // The access rule of every getter and setter.
    void ensureInitialised();
    template<typename T>
    T get(const T &member)
    {
        ensureInitialised();
        return member;
    }
    template<typename T>
    void set(T &member, const T &value)
    {
        ensureInitialised();
        member = value;
    }

private:
    bool m_initialised = false;
};
