#pragma once
// The folders of the e-file output files, remembered per user under
// "Efile\FW2012": IRSTAXDIR, W2REPORTDIR, W2CREPORTDIR, BULKTINDIR.
#include <QString>

#include "foundation/Prompter.h"

// The remembered folder, or the default when none is remembered or it no
// longer exists.
QString EfileFolder(const QString& valueName, const QString& defaultFolder);
void SaveEfileFolder(const QString& valueName, const QString& folder);
// The folder last used for bulk TIN files, or BulkTinDir when it is gone.
QString BulkTinFolder();
void SaveBulkTinFolder(const QString& folder);

// The folder as the utilities' file dialogs take it: with a trailing "/".
QString WithTrailingSlash(const QString& folder);

// Renames an output file picked with the request to the name the agency gave
// it (upper-cased when asked); never replaces a file. Ends the command with
// an error box when the name is refused.
void RenameOutputFile(const TFileRequest& request, const QString& prompt, bool upperCase);
