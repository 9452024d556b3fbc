// The described forms bring their rows to the forms' test program: those rows
// open the frame's own window until a test registers a window class for them.
#include <gtest/gtest.h>

#include "forms/FormDescriptions.h"
#include "frame/FormWindows.h"

namespace {

class TDescribedRowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const TRegisteredForm& form : FormDescriptions())
            RegisterFormWindowClass(FormWindowTypeOf(form.Description()), nullptr);
    }
};

[[maybe_unused]] ::testing::Environment* const kDescribedRows =
    ::testing::AddGlobalTestEnvironment(new TDescribedRowsEnvironment);

} // namespace
