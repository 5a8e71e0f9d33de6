#pragma once

namespace DEZoveDaz::Data {

// Marks the save records that the save store holds (UserData, GameData).
class IDataBase {
public:
    virtual ~IDataBase() = default;

protected:
    IDataBase() = default;
    IDataBase(const IDataBase&) = default;
    IDataBase& operator=(const IDataBase&) = default;
};

}  // namespace DEZoveDaz::Data
