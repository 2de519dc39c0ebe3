#pragma once

#include <string>
#include <vector>

#include "platform/cloud/CloudError.h"
#include "platform/cloud/CloudValue.h"
#include "platform/engine/Future.h"

namespace sk {

class CloudServices;

// The signed-in player's key-value record. Loads leave missing keys out of the answer; a save
// writes all its keys or none; requests apply in the order they were made. Main thread only.
class CloudStore {
public:
    explicit CloudStore(CloudServices& services);

    Future<CloudResult<CloudValues>> Load(std::vector<std::string> keys);
    Future<CloudResult<CloudValues>> LoadAll();
    // Keys not named are left as they are.
    Future<CloudStatus> Save(CloudValues values);
    // Applied only while every key of `expected` still holds that value in the cloud (a null
    // value: the key is absent); otherwise fails with Conflict and changes nothing.
    Future<CloudStatus> SaveIfUnchanged(CloudValues values, CloudValues expected);
    Future<CloudStatus> Delete(std::string key);

private:
    CloudServices& services_;
};

}  // namespace sk
