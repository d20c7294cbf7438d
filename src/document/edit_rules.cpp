#include "document/edit_rules.h"

#include <algorithm>

#include "document/party_fields.h"
#include "document/roster_fields.h"

namespace velgarin {

namespace {

std::optional<Failure> party_refusal(const SaveDocument& document, const Edit& edit) {
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const PartyField& field = kPartyFields[v];
        const auto& wanted = edit.party[v];
        const auto& stored = document.party[v];
        if (!wanted || (stored && stored->value == *wanted))
            continue;
        if (!stored) {
            return Failure{{document_text("page.marker-missing"),
                            {{"what", std::string(marker_pattern(field.marker))}}}};
        }
        if (*wanted < 0 || *wanted > field.limit) {
            return Failure{
                {document_text("rule.value-range"),
                 {{"what", Message(field.label)}, {"value", *wanted}, {"limit", field.limit}}}};
        }
    }
    return std::nullopt;
}

std::optional<Failure> general_refusal(const SaveDocument& document, const GeneralEdit& edit) {
    const General& general = document.generals.at(edit.general);
    for (std::size_t a = 0; a < kAttributeCount; ++a) {
        const auto& wanted = edit.bonuses[a];
        if (!wanted || *wanted == general.bonuses[a].value)
            continue;
        if (*wanted < 0 || *wanted > kMaxBonus) {
            return Failure{{document_text("rule.bonus-range"),
                            {{"general", general.name},
                             {"what", std::string(kBonusNames[a])},
                             {"value", *wanted},
                             {"limit", kMaxBonus}}}};
        }
    }
    for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
        const auto& wanted = edit.equipment[e];
        if (!wanted || *wanted == general.equipment[e].value)
            continue;
        const bool offered =
            *wanted >= 0 && *wanted <= kLargestId &&
            (*document.catalogue.equipment_names)[e].find(static_cast<int>(*wanted));
        if (!offered) {
            return Failure{{document_text("rule.equipment-absent"),
                            {{"general", general.name},
                             {"what", std::string(kEquipmentNames[e])},
                             {"value", *wanted}}}};
        }
    }
    if (edit.skills && *edit.skills != general.skills) {
        if (general.skills_unwritable) {
            return Failure{{document_text("general.not-saved"),
                            {{"general", general.name}, {"reason", *general.skills_unwritable}}}};
        }
        for (long long id : *edit.skills) {
            if (id < 0 || id > kLargestId)
                return Failure{{document_text("general.skill-unstorable"), {{"value", id}}}};
        }
    }
    return std::nullopt;
}

std::optional<Failure> weapons_refusal(const SaveDocument& document, const Edit& edit) {
    if (!edit.weapons)
        return std::nullopt;
    if (document.weapons.unreadable) {
        return Failure{
            {document_text("weapon.not-saved"), {{"reason", *document.weapons.unreadable}}}};
    }
    const auto& stored = document.weapons.rows;
    for (std::size_t r = 0; r < edit.weapons->size(); ++r) {
        const auto& [id, count] = (*edit.weapons)[r];
        const bool kept = r < stored.size() && stored[r] == (*edit.weapons)[r];
        if (!kept && (count < 1 || count > kMaxWeaponCount)) {
            return Failure{{document_text("rule.weapon-count"),
                            {{"what", id}, {"value", count}, {"limit", kMaxWeaponCount}}}};
        }
    }
    return std::nullopt;
}

std::optional<Failure> roster_refusal(const SaveDocument& document, const Edit& edit) {
    for (Roster roster : {Roster::team, Roster::office}) {
        const RosterList& list = document.roster(roster);
        if (edit.rosters[static_cast<std::size_t>(roster)] && list.unreadable) {
            return Failure{
                {document_text("roster.not-saved"),
                 {{"what", Message(roster_field(roster).name)}, {"reason", *list.unreadable}}}};
        }
    }
    return std::nullopt;
}

std::optional<Failure> skill_pick_refusal(const SaveDocument& document, const General& general,
                                          const std::vector<long long>& skills, long long id) {
    const std::string* name = id < 0 || id > kLargestId
                                  ? nullptr
                                  : document.catalogue.skill_names->find(static_cast<int>(id));
    if (!name)
        return Failure{{document_text("rule.no-skill-id"), {{"value", id}}}};
    if (std::find(skills.begin(), skills.end(), id) != skills.end())
        return Failure{
            {document_text("skill.already-has"), {{"general", general.name}, {"what", *name}}}};
    return std::nullopt;
}

std::optional<Failure> member_pick_refusal(const SaveDocument& document, Roster roster,
                                           const std::vector<int>& codes, int code) {
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
        return Failure{{document_text("roster.already-in"),
                        {{"general", general_name_for_code(document.catalogue, code)},
                         {"what", Message(roster_field(roster).name)}}}};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Failure> edit_refusal(const SaveDocument& document, const Edit& edit) {
    if (auto refusal = party_refusal(document, edit))
        return refusal;
    for (const GeneralEdit& general : edit.generals) {
        if (auto refusal = general_refusal(document, general))
            return refusal;
    }
    if (auto refusal = roster_refusal(document, edit))
        return refusal;
    return weapons_refusal(document, edit);
}

Status add_skill(const SaveDocument& document, std::size_t general, std::vector<long long>& skills,
                 long long id) {
    const General& owner = document.generals.at(general);
    if (auto refusal = skill_pick_refusal(document, owner, skills, id))
        return *refusal;
    if (skills.size() >= static_cast<std::size_t>(kMaxSkillsByAdding)) {
        return Failure{{document_text("skill.list-full"),
                        {{"general", owner.name}, {"count", kMaxSkillsByAdding}}}};
    }
    skills.push_back(id);
    return success();
}

Status replace_skill(const SaveDocument& document, std::size_t general,
                     std::vector<long long>& skills, std::size_t position, long long id,
                     int first_replaceable) {
    const General& owner = document.generals.at(general);
    if (position >= skills.size()) {
        return Failure{{document_text("rule.no-skill-at"),
                        {{"general", owner.name}, {"value", position + 1}}}};
    }
    if (auto refusal = skill_pick_refusal(document, owner, skills, id))
        return *refusal;
    if (skills[position] < first_replaceable) {
        return Failure{{document_text("skill.select-replaceable"),
                        {{"general", owner.name}, {"limit", first_replaceable - 1}}}};
    }
    skills[position] = id;
    return success();
}

Result<std::size_t> general_named(const SaveDocument& document, const std::string& name_or_id) {
    const auto place = document.catalogue.general_place(name_or_id);
    if (!place)
        return Failure{{document_text("rule.unknown-general"), {{"value", name_or_id}}}};
    const std::string& name = document.catalogue.general_names[*place];
    for (std::size_t g = 0; g < document.generals.size(); ++g) {
        if (document.generals[g].name == name)
            return g;
    }
    return Failure{{document_text("rule.general-absent"), {{"general", name}}}};
}

Result<int> roster_code_named(const SaveDocument& document, const std::string& name_or_id) {
    const auto place = document.catalogue.general_place(name_or_id);
    if (!place)
        return Failure{{document_text("rule.unknown-general"), {{"value", name_or_id}}}};
    return general_code(std::stoi(document.catalogue.actor_ids[*place]));
}

Status skills_allowed(const SaveDocument& document, std::size_t general,
                      const std::vector<long long>& skills) {
    const General& owner = document.generals.at(general);
    if (skills == owner.skills)
        return success();
    std::vector<long long> listed;
    for (long long id : skills) {
        const bool held =
            std::find(owner.skills.begin(), owner.skills.end(), id) != owner.skills.end();
        if (held && std::find(listed.begin(), listed.end(), id) != listed.end()) {
            return Failure{{document_text("skill.already-has"),
                            {{"general", owner.name},
                             {"what", name_or_id(*document.catalogue.skill_names, id)}}}};
        }
        if (!held) {
            if (auto refusal = skill_pick_refusal(document, owner, listed, id))
                return *refusal;
        }
        listed.push_back(id);
    }
    for (std::size_t i = 0; i < owner.skills.size(); ++i) {
        const bool kept = i < skills.size() && skills[i] == owner.skills[i];
        if (owner.skills[i] < kFirstReplaceableByDoubleClick && !kept) {
            return Failure{{document_text("skill.story-kept"),
                            {{"general", owner.name},
                             {"what", name_or_id(*document.catalogue.skill_names, owner.skills[i])},
                             {"limit", kFirstReplaceableByDoubleClick}}}};
        }
    }
    if (skills.size() > owner.skills.size() &&
        skills.size() > static_cast<std::size_t>(kMaxSkillsByAdding)) {
        return Failure{{document_text("skill.list-full"),
                        {{"general", owner.name}, {"count", kMaxSkillsByAdding}}}};
    }
    return success();
}

Status roster_allowed(const SaveDocument& document, Roster roster, const std::vector<int>& codes) {
    std::vector<int> listed;
    for (int code : codes) {
        if (auto refusal = member_pick_refusal(document, roster, listed, code))
            return *refusal;
        listed.push_back(code);
    }
    const int limit = roster_field(roster).add_limit;
    if (codes.size() > document.roster(roster).members.size() &&
        codes.size() > static_cast<std::size_t>(limit)) {
        return Failure{{document_text("roster.full"),
                        {{"what", Message(roster_field(roster).name)}, {"count", limit}}}};
    }
    return success();
}

Status add_member(const SaveDocument& document, Roster roster, std::vector<int>& codes, int code,
                  bool limited) {
    const int limit = roster_field(roster).add_limit;
    if (limited && codes.size() >= static_cast<std::size_t>(limit)) {
        return Failure{{document_text("roster.full"),
                        {{"what", Message(roster_field(roster).name)}, {"count", limit}}}};
    }
    if (auto refusal = member_pick_refusal(document, roster, codes, code))
        return *refusal;
    codes.push_back(code);
    return success();
}

Status replace_member(const SaveDocument& document, Roster roster, std::vector<int>& codes,
                      std::size_t position, int code) {
    if (position >= codes.size()) {
        return Failure{{document_text("rule.no-member-at"),
                        {{"what", Message(roster_field(roster).name)}, {"value", position + 1}}}};
    }
    if (auto refusal = member_pick_refusal(document, roster, codes, code))
        return *refusal;
    codes[position] = code;
    return success();
}

}  // namespace velgarin
