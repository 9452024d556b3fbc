/*
 * Sets an environment variable on construction and puts the earlier state back on destruction.
 */
#pragma once
// Sets an environment variable for the scope of a test.
#include <QByteArray>
#include <QtGlobal>

class TScopedEnvironment {
public:
    TScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~TScopedEnvironment()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    TScopedEnvironment(const TScopedEnvironment&) = delete;
    TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    // Tells an unset variable from an empty one.
    bool had_;
    QByteArray previous_;
};
