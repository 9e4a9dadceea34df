// Makes an empty database file from the schema: make_db <schema.sql> <groc.db>
#include "schema/schema_loader.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s schema.sql groc.db\n", argv[0]);
        return 2;
    }
    QString error;
    if (!pt::make_database(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                           &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
