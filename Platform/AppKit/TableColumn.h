/*
 * A plain record of one table column. TableView finds columns by identifier and reads `width` and
 * `isHidden` when it lays out; changing a field here notifies nobody.
 */
#pragma once
#include <memory>
#include <string>

namespace platform {

class TableColumn {
public:
    explicit TableColumn(std::string identifier, double width = 100)
        : identifier(std::move(identifier)), width(width) {}
    static std::shared_ptr<TableColumn> make(std::string identifier, double width = 100) {
        return std::make_shared<TableColumn>(std::move(identifier), width);
    }

    std::string identifier;
    std::string title;
    double width;
    double minWidth = 10;
    bool isHidden = false;
};

}  // namespace platform
