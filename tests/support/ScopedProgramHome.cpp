#include "support/ScopedProgramHome.h"

#include <memory>
#include <vector>

namespace {

// A copy of the program holds its lock until the process ends, so the lock's
// folders go only after it (statics end in reverse order of their making).
QString NewRuntimeFolder()
{
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    folders.push_back(std::make_unique<QTemporaryDir>());
    return folders.back()->path();
}

} // namespace

TScopedProgramHome::TScopedProgramHome()
    : m_runtime(NewRuntimeFolder()),
      m_savedHome(Point("FW2012_HOME", m_home.path())),
      m_savedRuntime(Point("XDG_RUNTIME_DIR", m_runtime))
{
}

TScopedProgramHome::~TScopedProgramHome()
{
    Restore(m_savedRuntime);
    Restore(m_savedHome);
}

TScopedProgramHome::TSavedVariable TScopedProgramHome::Point(const char* name, const QString& folder)
{
    TSavedVariable saved{name, qEnvironmentVariableIsSet(name), qgetenv(name)};
    qputenv(name, folder.toLocal8Bit());
    return saved;
}

void TScopedProgramHome::Restore(const TSavedVariable& saved)
{
    if (saved.WasSet)
        qputenv(saved.Name, saved.Value);
    else
        qunsetenv(saved.Name);
}
