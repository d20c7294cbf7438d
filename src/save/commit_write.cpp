// The order of a write's last step: version prepared, backup copied, the new file renamed
// into place with the version kept right before, then confirmed.
#include "save/commit_write.h"

#include "base/utf8_path.h"
#include "save/history.h"
#include "save/replace_file.h"
#include "save/save_messages.h"

namespace velgarin {

Result<Committed> commit_write(const std::filesystem::path& save, const WellFormed& image,
                               const Commit& commit) {
    const std::string file = utf8_of(save);
    std::optional<NewVersion> version;
    if (commit.keep_history && commit.current) {
        Result<std::optional<NewVersion>> prepared =
            NewVersion::prepare(save, *commit.current, commit.summary);
        if (!prepared) {
            return Failure{
                {commit.not_written, {{"file", file}, {"reason", prepared.failure().message}}},
                true};
        }
        if (prepared.value())
            version.emplace(std::move(*prepared.value()));
    } else {
        // A pending version a killed write left must not be taken for this write's.
        tidy_history(save);
    }
    if (commit.backup && commit.current) {
        // A file of its own, in one step: a link or an older copy there is replaced, never
        // written through.
        const std::filesystem::path backup = path_from_utf8(file + ".bak");
        if (auto failed = replace_file_atomically(backup, *commit.current, &save)) {
            return Failure{
                {save_text("write.backup-failed"), {{"file", file + ".bak"}, {"reason", *failed}}},
                true};
        }
    }
    std::optional<Message> not_kept;
    BeforeRename keep;
    if (version) {
        keep = [&](const std::filesystem::path& written) {
            not_kept = version->keep(written);
            return not_kept;
        };
    }
    const Status replaced = write_back(save, image, keep);
    if (!replaced && not_kept)
        return Failure{{commit.not_written, {{"file", file}, {"reason", *not_kept}}}, true};
    if (!replaced)
        return replaced.failure();
    Committed committed;
    if (version) {
        version->confirm();
        if (version->summary_lost())
            committed.warnings.push_back(*version->summary_lost());
    }
    return committed;
}

}  // namespace velgarin
