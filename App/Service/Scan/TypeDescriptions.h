#pragma once
#include "App/Model/SharedText.h"
#include "Platform/Foundation/ResourceValues.h"

// The descriptions of walked items: their kind of file as the system words it ("PNG image",
// "folder"), one shared text per kind for all the nodes of a walk. Safe on any thread.
namespace sweepora::typeDescriptions {

// Of the item a walk's record describes, from the record alone: a file's kind comes from its name.
SharedText ofItem(const platform::ResourceValues& item);
SharedText ofFolder();

}  // namespace sweepora::typeDescriptions
