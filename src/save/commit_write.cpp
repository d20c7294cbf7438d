#include "save/commit_write.h"

#include "save/history.h"
#include "save/replace_file.h"
#include "save/save_messages.h"

namespace velgarin {

Status commit_write(const std::filesystem::path& save, const WellFormed& image,
                    const Commit& commit) {
    const std::string file = utf8_of(save);
    std::optional<std::filesystem::path> version;
    if (commit.keep_history && commit.current) {
        Result<std::optional<std::filesystem::path>> kept =
            keep_version(save, *commit.current, commit.summary);
        if (!kept) {
            return Failure{
                {commit.not_written, {{"file", file}, {"reason", kept.failure().message}}}, true};
        }
        version = kept.value();
    }
    Status replaced = success();
    if (commit.backup && commit.current) {
        // A file of its own, in one step: a link or an older copy there is replaced, never
        // written through.
        const std::filesystem::path backup = path_from_utf8(file + ".bak");
        if (auto failed = replace_file_atomically(backup, *commit.current, &save)) {
            replaced = Failure{
                {save_text("write.backup-failed"), {{"file", file + ".bak"}, {"reason", *failed}}},
                true};
        }
    }
    if (replaced)
        replaced = write_back(save, image);
    if (version)
        replaced ? make_version_private(*version) : discard_version(*version);
    return replaced;
}

}  // namespace velgarin
