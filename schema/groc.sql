-- Pantrova database schema. The build turns this file into ptdata/groc.db;
-- test fixtures are made from it too. Keys are written by the program.

CREATE TABLE groc_1 (
    key_id   INTEGER PRIMARY KEY,
    Item     TEXT,
    "Desc"   TEXT,
    Qty      TEXT,
    aisle    TEXT,
    to_get   INTEGER NOT NULL DEFAULT 0,
    cpn      INTEGER NOT NULL DEFAULT 0,
    Created  TEXT,
    modified TEXT,
    List     INTEGER NOT NULL DEFAULT 0,
    item_id  INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE tie (
    key_id  INTEGER PRIMARY KEY,
    groc_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    List    INTEGER NOT NULL
);

CREATE TABLE items_1 (
    key_id   INTEGER PRIMARY KEY,
    Item     TEXT,
    cat      INTEGER NOT NULL DEFAULT 0,
    Status   INTEGER NOT NULL DEFAULT 5,
    to_get   INTEGER NOT NULL DEFAULT 0,
    Qty      REAL NOT NULL DEFAULT 0,
    "Desc"   TEXT,
    modified TEXT,
    Created  TEXT
);

CREATE TABLE cat (
    key_id   INTEGER PRIMARY KEY,
    cat_desc TEXT,
    Expand   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE list_name (
    key_id    INTEGER PRIMARY KEY,
    list_name TEXT,
    Active    INTEGER NOT NULL DEFAULT 0,
    modified  TEXT
);

CREATE TABLE recipe_1 (
    key_id INTEGER PRIMARY KEY,
    r_name TEXT,
    r_body TEXT,
    cat    TEXT
);

CREATE TABLE recipe_2 (
    key_id   INTEGER PRIMARY KEY,
    r_ref    INTEGER NOT NULL,
    item_ref INTEGER NOT NULL DEFAULT -1,
    Item     TEXT,
    Qty      TEXT,
    Measure  TEXT,
    comment  TEXT,
    "Order"  INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX tie_list    ON tie (List);
CREATE INDEX tie_item    ON tie (item_id);
CREATE INDEX tie_groc    ON tie (groc_id);
CREATE INDEX items_cat   ON items_1 (cat);
CREATE INDEX recipe2_ref ON recipe_2 (r_ref);
CREATE INDEX recipe2_itm ON recipe_2 (item_ref);
